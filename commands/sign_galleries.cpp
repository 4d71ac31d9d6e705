/*
 * Fills the signature galleries of the ribbon and answers clicks in them. A refresh drops the
 * list's group and builds it anew, either as cells for creating a signature or as a pair of cells
 * for each stored item, default first. The cells carry plain pointers to SignatureItem records:
 * those of the signature list belong to the list, those of the create cells to a map in here. A
 * click reads the record back from the chosen cell and either starts placing or opens the create
 * dialog. Cells must therefore be rebuilt before the records behind them go away.
 */
#include "commands/sign_galleries.h"

#include "commands/cloud_badge.h"
#include "commands/command_frame.h"
#include "platform/sdk/document.h"
#include "platform/toolkit/environment.h"
#include "plugin/app/app.h"
#include "plugin/app/create_signature.h"
#include "plugin/app/refresh_galleries.h"
#include "plugin/app/sync_control.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/document_checks.h"
#include "plugin/base/messages.h"
#include "plugin/base/sign_gallery.h"
#include "signing/save_busy.h"
#include "signing/sign_manager.h"
#include "store/signature_item.h"

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr char kFillSignGroup[] = "Ribbon_Panel_FillSign_Group_signature";
constexpr int kItemWidth = 110;
constexpr int kItemHeight = 50;

// The create cell's record of each gallery and group; it goes when its group is removed.
std::map<std::pair<HostGallery, std::string>, std::unique_ptr<SignatureItem>> g_createRecords;

int ScaledRound(int measure)
{
    // Rounds to the nearest pixel, halves upwards: 110 at a scale of 1.25 is 137.5 and becomes
    // 138.
    return static_cast<int>(std::floor(static_cast<float>(measure) * theApp.m_fDpiScale + 0.5f));
}

const std::string& ListGroup()
{
    return theApp.m_SignatureList.m_strGroupName;
}

void RemoveGroup(HostGallery gallery, const std::string& group)
{
    // The cells go before the record they point to is freed. For a group without a create record
    // the erase does nothing.
    HostGalleryRemoveGroup(gallery, group.c_str());
    g_createRecords.erase({gallery, group});
}

HostBitmapGuard LoadAddIcon()
{
    // The larger picture is taken from a scale of 2 upwards; at 1.75 the small one is still used.
    const wchar_t* name = theApp.m_fDpiScale >= 2 ? L"Sign/add-icon@2x.png" : L"Sign/add-icon.png";
    return LoadImageFileAsBitmap(TesselLib::GetImageDirPath(kPluginSection) + name);
}

bool IsOpaque(CreateMethod method)
{
    return method == CreateMethod::Imported || method == CreateMethod::Pasted ||
           method == CreateMethod::Online;
}

// The cell's picture: the display object where there is one, else the stored page, cut to its ink
// and fitted to the cell. Empty when the part has no picture.
HostBitmapGuard MakeCellPicture(const SignatureItem& item, SignaturePart part)
{
    const auto members = PartOf(item, part);
    if (!members.signObj)
        return {};
    // A pasted signature is always drawn from its stored page, even when it has a display object.
    const bool useDisplay = item.m_nCreateMethod != CreateMethod::Pasted && members.imageObj;
    const HostBitmap source =
        HostSignObjGetBitmap(useDisplay ? members.imageObj.get() : members.signObj.get());
    if (!source)
        return {};
    const HostBitmapGuard cropped = CropBitmapToContent(source);
    if (!cropped)
        return {};
    HostBitmapGuard fitted =
        FitBitmapToSize(cropped.get(), ScaledRound(kItemWidth), ScaledRound(kItemHeight),
                        IsOpaque(item.m_nCreateMethod));
    return fitted;
}

HostBitmapGuard WithBadge(HostBitmapGuard picture)
{
    // A failed badge must not cost the cell its picture: the plain one is returned instead, and an
    // empty one passes through untouched.
    if (!picture)
        return picture;
    HostBitmapGuard badged = AddCloudBadgeToBitmap(picture.get());
    return badged ? std::move(badged) : std::move(picture);
}

// Two cells, whatever pictures the item has: a cell without one is blank, so that the cells and
// the list stay in step with the positions that signing reckons with.
void AddPair(HostGallery gallery, SignatureItem& item)
{
    HostBitmapGuard full = MakeCellPicture(item, SignaturePart::Full);
    HostBitmapGuard initials = MakeCellPicture(item, SignaturePart::Initials);
    // Only one cell of the pair gets the badge: the initials when they have a picture, otherwise
    // the full signature.
    if (item.m_bDefault) {
        if (initials)
            initials = WithBadge(std::move(initials));
        else
            full = WithBadge(std::move(full));
    }
    // This asks for the initials object, not for its picture. Initials that exist but cannot be
    // drawn leave a blank cell, while missing initials give the cell with the add icon.
    const bool addCell = !item.m_pInitialsSignObj;
    HostBitmapGuard addIcon = addCell ? LoadAddIcon() : HostBitmapGuard();

    const std::wstring title = Translate(L"IDS_STR_VELMOR_SIGN_RIBBON_PALETTENBT");
    const char* group = kSignatureGroup;
    const int count = HostGalleryGetItemCount(gallery, group);
    // Index of the pair's first cell. With four cells in the group the new ones are 4 and 5; a
    // count below 1 means the group has yet to be started, and the pair becomes 0 and 1.
    const int base = count >= 1 ? count : 0;
    if (count < 1)
        HostGalleryAddFirstItem(gallery, group, title.c_str(), full.get(), kItemWidth);
    else
        HostGalleryAddItem(gallery, group, title.c_str(), full.get(), kItemWidth);
    HostGalleryAddItem(gallery, group, title.c_str(), addCell ? addIcon.get() : initials.get(),
                       kItemWidth);

    // Both cells lead to the same item, so a click on either finds the whole signature. The
    // gallery holds a bare pointer, and the item has to outlive these cells.
    HostGallerySetItemData(gallery, group, base, &item);
    HostGallerySetItemData(gallery, group, base + 1, &item);
    HostGallerySetItemTip(gallery, group, base, Translate(L"IDS_STRING_FULL_NAME").c_str());
    HostGallerySetItemTip(
        gallery, group, base + 1,
        Translate(addCell ? L"IDS_STRING_CREATE_VELMOR_SIGN" : L"IDS_STRING_INITIAL").c_str());
}

// The default item's pair first, then the others in list order.
void FillSignStyleGallery(HostGallery gallery)
{
    SignatureList& list = theApp.m_SignatureList;
    if (list.m_items.empty()) {
        list.m_nDefaultSignIndex = 0;
        return;
    }
    // The stored index may no longer match an item. The list is not empty here, so 0 is a valid
    // fallback for the access below.
    if (!list.ItemAt(list.m_nDefaultSignIndex))
        list.m_nDefaultSignIndex = 0;
    AddPair(gallery, *list.m_items[list.m_nDefaultSignIndex]);
    // With four items and default index 2, the pairs appear in the order 2, 0, 1, 3.
    for (int index = 0; index < list.Count(); ++index) {
        if (index != list.m_nDefaultSignIndex)
            AddPair(gallery, *list.m_items[index]);
    }
}

bool HasNoDocumentInPreview()
{
    // Also true when no document is open at all.
    const HostDoc doc = HostAppGetActiveDoc();
    return !doc || HostDocGetMode(doc) != kDocModePreview;
}

} // namespace

void RefreshSignStyleGalleries(bool fillSign)
{
    const int count = HostAppGetFrameCount();
    for (int index = 0; index < count; ++index) {
        if (const HostFrame frame = HostAppGetFrame(index))
            RefreshSignStyleGallery(GetSignStyleGallery(frame, fillSign), fillSign);
    }
}

void RefreshSignStyleGallery(HostGallery gallery, bool fillSign)
{
    if (!gallery)
        return;
    // AddPair appends to whatever the group holds, so without this removal a refresh would show
    // the signatures twice.
    if (HostGalleryHasGroup(gallery, ListGroup().c_str()))
        RemoveGroup(gallery, ListGroup());
    if (theApp.m_SignatureList.m_items.empty())
        FillEmptySignStyleGallery(gallery, fillSign);
    else
        FillSignStyleGallery(gallery);
}

int FillEmptySignStyleGallery(HostGallery gallery, bool fillSign)
{
    if (!gallery)
        return 0;
    if (HostGalleryHasGroup(gallery, ListGroup().c_str())) {
        const auto* first = static_cast<const SignatureItem*>(
            HostGalleryGetItemData(gallery, ListGroup().c_str(), 0));
        // The create record stands behind cell 0 alone, so looking at that cell is enough to tell
        // that the gallery is already in its empty state.
        if (first && first->m_bCreateEntry)
            return 0;
        RemoveGroup(gallery, ListGroup());
    }

    const std::string group = fillSign ? kFillSignGroup : kSignatureGroup;
    auto record = std::make_unique<SignatureItem>();
    record->m_bCreateEntry = true;
    record->m_bInkora = fillSign;
    const HostBitmapGuard icon = LoadAddIcon();
    const std::wstring title = Translate(L"IDS_STR_VELMOR_SIGN_RIBBON_PALETTENBT");
    HostGalleryAddFirstItem(gallery, group.c_str(), title.c_str(), icon.get(), kItemWidth);
    HostGalleryAddItem(gallery, group.c_str(), title.c_str(), icon.get(), kItemWidth);
    HostGallerySetGroupFlag(gallery, group.c_str(), 1);
    // The gallery gets the bare pointer while `record` still owns the object. Moving the owner
    // into the map afterwards does not move the object, so the pointer stays good.
    HostGallerySetItemData(gallery, group.c_str(), 0, record.get());
    HostGallerySetItemTip(gallery, group.c_str(), 0,
                          Translate(L"IDS_STRING_CREATE_VELMOR_SIGN").c_str());
    // A group begun anew lets go of the cells that the old record stood behind.
    g_createRecords[{gallery, group}] = std::move(record);
    return 1;
}

void SignStyleGalleryExecuteProc(void* record)
{
    const HostGallery gallery = GetSignStyleGallery();
    if (!record || !gallery)
        return;
    HostByteStringGuard group;
    int index = kGalleryNoSelection;
    HostGalleryGetSelection(gallery, group.put(), &index);
    const auto* item =
        static_cast<const SignatureItem*>(HostGalleryGetItemData(gallery, kSignatureGroup, index));
    if (!item)
        return;
    // An item of the list starts placing only with an open document and a signature manager;
    // otherwise the click has no effect.
    if (!item->m_bCreateEntry) {
        if (HostAppGetActiveDoc() && theApp.m_pSignMgr)
            theApp.m_pSignMgr->StartPlacingSignature(true);
        return;
    }
    // The synchronisation check stands last because it can open a modal notice. The two tests
    // before it end the click silently.
    if (g_bSignedSaveBusy || item->m_bInkora || ShowNoticeWhileSynchronising())
        return;
    CreateSignEntryExecuteProc(nullptr);
}

void CreateSignEntryExecuteProc(void*)
{
    RunCreateSignatureDialog();
    // Whatever the dialog did, no cell stays chosen and the tool is put away.
    const HostGallery gallery = GetSignStyleGallery();
    if (!gallery)
        return;
    HostGallerySelectItem(gallery, kSignatureGroup, kGalleryNoSelection);
    // The manager may be absent, in which case clearing the selection is all that is done.
    if (CVelmorSignMgr* manager = theApp.m_pSignMgr.get()) {
        manager->StartPlacingSignature(false);
        manager->SelectHandTool();
    }
}

int SignStyleGalleryEnableProc(void* record)
{
    if (!record || !GetSignStyleGallery() || !HasNoDocumentInPreview())
        return 0;
    if (HostGalleryGetItemCount(GetSignStyleGallery(), kSignatureGroup) == 1)
        return 1;
    return CanSignActiveDocument();
}

int CreateSignEntryEnableProc(void*)
{
    return !IsSignatureSyncRunning();
}

void ReleaseRibbonClientData(void* record)
{
    // The counterpart of the `release()` in AddRibbonButton, which hands the host ownership of the
    // record. It may be used only for a SignatureItem allocated with `new`, and does nothing for
    // null.
    delete static_cast<SignatureItem*>(record);
}

void ReleaseCreateRecords()
{
    g_createRecords.clear();
}
