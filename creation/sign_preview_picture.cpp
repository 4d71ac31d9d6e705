#include "creation/sign_preview_page.h"

#include "creation/signature_image.h"
#include "creation/signature_sources.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/file_names.h"
#include "plugin/base/sign_objects.h"

using namespace TesselLib;

namespace {

constexpr int kStoredPictureScale = 2;

HostBitmapGuard CloneBitmap(HostBitmap bitmap)
{
    return HostBitmapGuard(bitmap ? HostBitmapClone(bitmap, nullptr) : nullptr);
}

} // namespace

Size CSignPreviewPage::StoredPictureSize() const
{
    const Rect rect = PreviewRect();
    return {rect.Width() * kStoredPictureScale, rect.Height() * kStoredPictureScale};
}

void CSignPreviewPage::LoadExistingSignature(HostSignObj object, int itemIndex)
{
    if (m_nItemIndex != -1 && !object)
        return;
    if (itemIndex != -1) {
        if (object)
            m_nMode |= kPreviewEditing;
        else
            ShowFirstPage(true);
    }
    m_pExistingObj = object;
    if (object) {
        ShowFirstPage(false);
        const bool pasted = (m_nMode & kPreviewPaste) && !(m_nMode & kPreviewImport);
        if (pasted)
            m_pRedoLink->SetText(Translate(L"IDS_STRING_PASTE"));
        else if (m_nMode & (kPreviewImport | kPreviewOnline))
            m_pRedoLink->SetText(Translate(L"IDS_STRING_REPLACE"));
    }
    m_nItemIndex = itemIndex;
    m_pStack->Update();
    m_owner.UpdateOkState();
}

HostBitmapGuard CSignPreviewPage::CopyPicture()
{
    if (m_bFirstPageShown)
        return {};
    if (m_nMode & kPreviewType)
        return RenderTypedText(StoredPictureSize());
    if (m_pExistingObj && m_workingFile.path().empty()) {
        if (!WantsConversion())
            return CloneBitmap(HostSignObjGetBitmap(m_pExistingObj));
        // A stored picture is converted as a new one is, once the options ask for it.
        if (!m_sourceBitmap)
            m_sourceBitmap = CloneBitmap(HostSignObjGetBitmap(m_pExistingObj));
    }
    if (!m_sourceBitmap && !m_workingFile.path().empty())
        m_sourceBitmap = RenderWorkingFile(StoredPictureSize());
    if (WantsConversion() && !m_convertedBitmap && m_sourceBitmap)
        m_convertedBitmap = BinarizeSignature(m_sourceBitmap.get());
    return CloneBitmap(ShowsConversion() ? m_convertedBitmap.get() : m_sourceBitmap.get());
}

// Only pictures that the user brought are converted, and only once the options say so.
bool CSignPreviewPage::WantsConversion() const
{
    return m_options.convert && m_options.applied &&
           (m_nMode & (kPreviewImport | kPreviewPaste)) != 0;
}

bool CSignPreviewPage::ShowsConversion() const
{
    return WantsConversion() && m_convertedBitmap;
}

void CSignPreviewPage::SetSignatureBitmap(HostBitmap bitmap, bool converted)
{
    if (!bitmap)
        return;
    (converted ? m_convertedBitmap : m_sourceBitmap) = CloneBitmap(bitmap);
    (converted ? m_sourceBitmap : m_convertedBitmap).reset();
    ShowFirstPage(false);
}

std::wstring CSignPreviewPage::GetSignaturePngBase64()
{
    const HostBitmapGuard picture = CopyPicture();
    return picture ? BitmapToPngBase64(picture.get()) : std::wstring();
}

TempFile CSignPreviewPage::GetSignatureImageFile()
{
    const HostBitmapGuard picture = CopyPicture();
    if (!picture)
        return {};
    TempFile file(MakeRandomFileName(
        GetTempFolder() + (m_bInitials ? L"tempInitialImage" : L"tempSignatureImage"), L".png"));
    if (!WriteImageFile(file.path(), picture.get()))
        return {};
    return file;
}

BuiltSignature CSignPreviewPage::BuildSignatureObject(const SignatureTarget& target)
{
    BuiltSignature built;
    // An imported file keeps its own page, drawings and all.
    if ((m_nMode & kPreviewImport) && !m_bFirstPageShown && !m_workingFile.path().empty() &&
        !ShowsConversion())
        return CreateSignatureObject(m_workingFile.path(), target);
    // So does an imported signature that is saved again without a new source.
    if ((m_nMode & kPreviewImport) && !m_bFirstPageShown && m_pExistingObj && m_nItemIndex != -1 &&
        !WantsConversion()) {
        const TempFile page =
            ExtractPdfPage(GetSignObjPath(m_pExistingObj), HostSignObjGetPageIndex(m_pExistingObj),
                           GetSignObjPassword(m_pExistingObj));
        if (!page.path().empty())
            return CreateSignatureObject(page.path(), target);
    }

    // The stored page holds the ink alone, so that a placement is no larger than the ink.
    const HostBitmapGuard shown = CopyPicture();
    const HostBitmapGuard picture = shown ? CropBitmapToContent(shown.get()) : HostBitmapGuard();
    if (!picture) {
        built.outcome = BuiltSignature::Outcome::Empty;
        return built;
    }
    const TempFile png(MakeRandomFileName(
        GetTempFolder() + (m_bInitials ? L"tempInitialImage" : L"tempSignatureImage"), L".png"));
    if (!WriteImageFile(png.path(), picture.get()))
        return built;
    return CreateSignatureObjectFromImage(png.path(), target);
}
