// How a cell of the gallery becomes the signature that the tool places.

#include "plugin/app/app.h"
#include "plugin/app/create_signature.h"
#include "plugin/app/refresh_galleries.h"
#include "plugin/app/signature_prompts.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/document_checks.h"
#include "plugin/base/encoding.h"
#include "plugin/base/messages.h"
#include "plugin/base/sign_gallery.h"
#include "plugin/base/text.h"
#include "service/collect_sensor.h"
#include "signing/gallery_choice.h"
#include "signing/ink_conflict.h"
#include "signing/placing_size.h"
#include "signing/save_busy.h"
#include "signing/sign_manager.h"

namespace {

// The cell that offers to add initials to a signature without any.
bool IsAddInitialsCell(const GalleryChoice& choice)
{
    return !choice.IsFull() && choice.item->m_bNoInitials;
}

bool IsTypedOrDrawn(const SignatureItem& item)
{
    return item.m_nCreateMethod == CreateMethod::Typed ||
           item.m_nCreateMethod == CreateMethod::Drawn;
}

void MarkAsCurrent(int position)
{
    const SignatureItem* chosen = theApp.m_SignatureList.ItemAtPosition(position);
    if (!chosen)
        return;
    for (const auto& item : theApp.m_SignatureList.m_items)
        item->m_bCurrent = item.get() == chosen;
}

// A picture from outside loses its paper, so that it does not cover the page.
HostBitmapGuard MakePlacingPicture(const GalleryChoice& choice)
{
    const HostBitmap source = GetSignaturePicture(*choice.item, PartFor(choice.IsFull()));
    HostBitmapGuard withoutPaper;
    if (!IsTypedOrDrawn(*choice.item) && !choice.item->m_bTransparent)
        withoutPaper = CreateTransparentBitmapCopy(source);
    return CropBitmapToContent(withoutPaper ? withoutPaper.get() : source);
}

HostBitmapGuard MakeReloadedPicture(const GalleryChoice& choice)
{
    const std::wstring& image = PartOf(*choice.item, PartFor(choice.IsFull())).image;
    if (IsTypedOrDrawn(*choice.item) && !image.empty())
        return CropBitmapToContent(DecodeImageBuffer(DecodeBase64(image)).get());
    return CropBitmapToContent(HostSignObjGetBitmap(choice.SignObj()));
}

// The stored object keeps its size, so the default one is worked out once for a signature.
std::optional<PlacingSize> SettlePlacingSize(HostSignObj stored, HostBitmap picture, bool pdfBased)
{
    if (const PlacingSize kept = GetPlacingSize(stored); kept.width > 0 && kept.height > 0)
        return kept;
    const std::optional<PlacingSize> size =
        DefaultPlacingSize(HostBitmapGetWidth(picture), HostBitmapGetHeight(picture), pdfBased);
    if (size)
        SetPlacingSize(stored, *size);
    return size;
}

} // namespace

void CVelmorSignMgr::StartPlacingSignature(bool fromGallery)
{
    const HostDoc doc = g_bSignedSaveBusy ? nullptr : HostAppGetActiveDoc();
    const std::optional<GalleryChoice> choice = GetSelectedGalleryChoice();
    if (!doc || !choice || !AdmitChoice(doc, *choice, fromGallery))
        return;
    m_nGalleryIndex = m_nLastGalleryIndex = choice->index;
    MarkAsCurrent(choice->Position());

    if (choice->item->m_bCreateEntry)
        return CreateFirstSignature();
    if (IsAddInitialsCell(*choice))
        return AddInitials(*choice);
    if (!AdmitFileSize(doc, *choice))
        return;
    CollectSensor::CollectUseSign();

    // The tool must not go on placing the signature chosen before under this one's name.
    if (!choice->SignObj() || !UnlockSignature(*choice) ||
        !PreparePlacing(*choice, MakePlacingPicture(*choice)))
        return SetGallerySelection(kNoGalleryIndex);
    m_mapDocGallery[doc] = choice->index;
    if (m_hSignTool)
        HostAppSetActiveTool(m_hSignTool, true);
}

bool CVelmorSignMgr::AdmitChoice(HostDoc doc, const GalleryChoice& choice, bool fromGallery)
{
    const SignAnnotEntry* placed = FirstEntryOf(doc);
    if (placed && placed->m_nPosition != choice.Position() && !IsAddInitialsCell(choice)) {
        ShowMessageBoxById(L"IDS_VELMOR_SIGN_CANNOT_CHANGE_SIGN_GROUP", kButtonsOk, kIconNone);
        // The gallery must not go on showing the refused cell as the one chosen.
        SetGallerySelection(kNoGalleryIndex);
        return false;
    }
    if (HasInkSignatureConflict(doc, fromGallery)) {
        SetGallerySelection(kNoGalleryIndex);
        return false;
    }
    // A second click on the chosen cell puts the tool away.
    if (m_nGalleryIndex == choice.index && IsSignToolActive()) {
        SelectHandTool();
        return false;
    }
    if (!CanAnnotateDocument(doc)) {
        if (fromGallery) {
            ShowCannotAnnotateMessage();
            SetGallerySelection(kNoGalleryIndex);
        }
        return false;
    }
    return true;
}

bool CVelmorSignMgr::AdmitFileSize(HostDoc doc, const GalleryChoice& choice)
{
    if (IsFileSizeAllowed(doc))
        return true;
    ShowMessageBoxById(L"IDS_STRING_FILE_SIZE_LIMIT", kButtonsOk, kIconInformation);
    SetGallerySelection(kNoGalleryIndex);
    if (choice.IsFull())
        CollectSensor::CollectUseSign();
    return false;
}

void CVelmorSignMgr::CreateFirstSignature()
{
    if (!RunCreateSignatureDialog())
        SetGallerySelection(kNoGalleryIndex);
}

void CVelmorSignMgr::AddInitials(const GalleryChoice& choice)
{
    SignatureList& list = theApp.m_SignatureList;
    const int oldDefaultIndex = list.m_nDefaultSignIndex;
    const int listIndex = ListIndexOf(choice.Position(), oldDefaultIndex);
    if (!list.ItemAt(listIndex))
        return;
    if (IsSignatureInUse(listIndex)) {
        ShowMessageBoxById(L"IDS_STRING_SIGN_IS_USING", kButtonsOk, kIconInformation);
        return SetGallerySelection(kNoGalleryIndex);
    }
    const bool toolWasActive = IsSignToolActive();
    const int galleryIndex = choice.index;
    const int position = choice.Position();
    // The edit puts a new item in the list: the choice's item is gone after the dialog.
    if (!RunAddInitialsDialog(listIndex))
        return SetGallerySelection(toolWasActive ? galleryIndex : kNoGalleryIndex);
    const SignatureItem* edited = list.ItemAt(listIndex);
    if (edited && edited->m_bDefault)
        ReloadCurrentSignature();
    // The signature that just got its initials is shown first.
    list.m_nDefaultSignIndex = listIndex;
    RefreshSignStyleGalleries(false);
    OnDefaultChanged(position, oldDefaultIndex);
}

bool CVelmorSignMgr::UnlockSignature(const GalleryChoice& choice)
{
    const std::string password = GetSignObjPassword(choice.SignObj());
    if (password.empty())
        return true;
    if (!AskSignaturePassword(Utf8ToWString(password)))
        return false;
    // The list may have been loaded anew while the prompt was open.
    const std::optional<GalleryChoice> now = GetSelectedGalleryChoice();
    return now && now->item == choice.item;
}

bool CVelmorSignMgr::PreparePlacing(const GalleryChoice& choice, HostBitmapGuard picture)
{
    m_hPlaceSignObj.reset();
    m_hPreviewPicture.reset();
    m_bPdfBased = choice.item->m_nCreateMethod == CreateMethod::Imported;
    const HostSignObj stored = choice.SignObj();
    const std::optional<PlacingSize> size =
        picture ? SettlePlacingSize(stored, picture.get(), m_bPdfBased) : std::nullopt;
    if (!size)
        return false;
    m_placeSize = *size;

    m_hPlaceSignObj = BitmapToSignObj(std::move(picture));
    HostWideStringGuard guid(PartOf(*choice.item, PartFor(choice.IsFull())).guid);
    HostSignObjSetGuid(m_hPlaceSignObj.get(), guid.put());
    SetSignObjPage(m_hPlaceSignObj.get(), GetSignObjPath(stored), HostSignObjGetPageIndex(stored));
    // An imported signature's form is made only once its file opens with the stored password.
    SetSignObjPassword(m_hPlaceSignObj.get(), GetSignObjPassword(stored));
    SetPlacingSize(m_hPlaceSignObj.get(), m_placeSize);
    return true;
}

void CVelmorSignMgr::ReloadCurrentSignature()
{
    const std::optional<GalleryChoice> choice = GetSelectedGalleryChoice();
    if (!HostAppGetActiveDoc() || !IsSignToolActive() || !choice)
        return;
    if (!choice->SignObj() || !PreparePlacing(*choice, MakeReloadedPicture(*choice)))
        SelectHandTool();
}

void CVelmorSignMgr::SetGallerySelection(int galleryIndex)
{
    const HostGallery gallery = GetSignStyleGallery();
    if (!gallery)
        return;
    if (galleryIndex == kLastSignatureIndex)
        galleryIndex = HostGalleryGetItemCount(gallery, kSignatureGroup) - 2;
    HostGallerySelectItem(gallery, kSignatureGroup, galleryIndex);
    StartPlacingSignature(false);
    if (galleryIndex == kNoGalleryIndex)
        SelectHandTool();
    m_nGalleryIndex = galleryIndex;
}

void CVelmorSignMgr::SelectHandTool()
{
    m_nGalleryIndex = kNoGalleryIndex;
    ActivateHandTool();
}

void CVelmorSignMgr::RestoreGallerySelection(HostDoc doc)
{
    const HostGallery gallery = GetSignStyleGallery();
    if (!gallery)
        return;
    // So that choosing the same cell again is not taken for a second click.
    m_nGalleryIndex = kNoGalleryIndex;
    if (const auto kept = m_mapDocGallery.find(doc); kept != m_mapDocGallery.end())
        SetGallerySelection(kept->second);
    else
        HostGallerySelectItem(gallery, kSignatureGroup, kNoGalleryIndex);
}

void CVelmorSignMgr::ForgetDocSelection(HostDoc doc)
{
    m_mapDocGallery.erase(doc);
}

bool CVelmorSignMgr::IsSignToolActive() const
{
    return m_hSignTool && HostAppGetActiveTool() == m_hSignTool;
}
