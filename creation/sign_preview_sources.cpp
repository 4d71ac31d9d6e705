#include "creation/sign_preview_page.h"

#include "creation/sign_online_dlg.h"
#include "creation/signature_sources.h"
#include "platform/sdk/arrays.h"
#include "platform/sdk/document.h"
#include "platform/toolkit/file_dialog.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/file_names.h"
#include "plugin/base/image_to_pdf.h"
#include "plugin/base/pdf_file.h"
#include "plugin/base/pdf_utils.h"
#include "service/user_info.h"

using namespace TesselLib;

namespace {

// The preview is rendered at twice its size on the screen, but never larger than this.
constexpr int kLargestRendering = 1600;

HWND WindowOf(const StackedDialog& stack)
{
    const ChildDialog* page = stack.GetPage(stack.GetCurrentPage());
    return page ? page->GetPlatformWindow() : stack.GetPlatformWindow();
}

} // namespace

void CSignPreviewPage::ForgetSource()
{
    m_sourceBitmap.reset();
    m_convertedBitmap.reset();
    m_pExistingObj = nullptr;
}

bool CSignPreviewPage::LoadSignatureSource(const std::wstring& path)
{
    std::optional<WorkingFile> loaded = MakeWorkingFile(path, GetPlatformWindow());
    if (!loaded)
        return false;
    m_workingFile = std::move(loaded->file);
    ForgetSource();
    return true;
}

void CSignPreviewPage::ImportSignatureFile()
{
    const std::wstring path = FileDialog(GetPlatformWindow(), FileDialogType::Open, {}, {},
                                         Translate(L"IDS_IMPROT_SUPPORT_FORMAT"));
    if (GetFileNameFromPath(path, true).empty())
        return;
    if (!IsImportableFileName(path)) {
        ShowMessageBoxById(L"IDS_STRING_FILETYPE_ERROR", kButtonsOk, kIconNone,
                           WindowOf(*m_pStack));
        return;
    }
    if (!LoadSignatureSource(path))
        return;
    ShowFirstPage(false);
    m_pStack->Update();
}

void CSignPreviewPage::PasteSignature()
{
    if (!IsClipboardFormatAvailable(CF_BITMAP) && !IsClipboardFormatAvailable(CF_DIB)) {
        ShowMessageBoxById(L"IDS_STRING_CLIPBOARD_EMPTY", kButtonsOk, kIconInformation,
                           WindowOf(*m_pStack));
        return;
    }
    const TempFile pasted = SaveClipboardBitmap();
    if (pasted.path().empty() || !LoadSignatureSource(pasted.path())) {
        ShowMessageBoxById(L"IDS_CONVERT_IMG_FAIL", kButtonsOk, kIconInformation,
                           WindowOf(*m_pStack));
        return;
    }
    ShowFirstPage(false);
    m_pStack->Update();
}

void CSignPreviewPage::ImportOnlineSignature()
{
    CUserInfo& user = *CUserInfo::GetInstance();
    if (!user.EnsureSignedIn())
        return;
    std::wstring companyId;
    user.GetCompanyId(companyId, true);
    CSignOnlineDlg dialog(GetAncestor(GetPlatformWindow(), GA_ROOT), m_bInitials, m_bServiceMode,
                          companyId);
    dialog.DoModal();
    const TempFile image = dialog.TakeDownloadedImage();
    if (image.path().empty() || !PathExists(image.path()) || !LoadSignatureSource(image.path()))
        return;
    ShowFirstPage(false);
    m_pStack->Update();
}

HostBitmapGuard CSignPreviewPage::RenderWorkingFile(Size size)
{
    const PdfFile file(m_workingFile.path());
    if (!file || file.PageCount() < 1)
        return {};
    const int width = std::min(size.width, kLargestRendering);
    const int height = std::min(size.height, kLargestRendering);
    const HostBitmapGuard page = RenderPdfPageToBitmap(file.doc(), 0, width, height);
    return page ? CropBitmapToContent(page.get()) : HostBitmapGuard();
}
