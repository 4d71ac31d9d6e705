#include "store/signature_pages.h"

#include "platform/sdk/arrays.h"
#include "plugin/app/app.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/file_names.h"
#include "plugin/base/image_to_pdf.h"
#include "plugin/base/pdf_file.h"
#include "plugin/base/pdf_strings.h"
#include "store/file_rewrite.h"
#include "store/signature_folder.h"
#include "store/signature_index.h"

#include <span>

namespace {

bool MergePages(HostDoc target, const PdfFile& source, int pageIndex)
{
    const int targetCount = HostPdfDocCountPages(HostDocGetPdfDoc(target));
    const bool replacing = pageIndex >= 0 && pageIndex < targetCount;
    const HostIntArrayGuard pages(HostIntArrayNew());
    for (int page = 0; page < (replacing ? 1 : source.PageCount()); ++page)
        HostIntArrayAdd(pages.get(), page);
    return replacing ? HostDocReplacePages(target, pageIndex, source.doc(), pages.get())
                     : HostDocInsertPages(target, targetCount, source.doc(), pages.get(), 1, 1, 0,
                                          L"", 1);
}

// The page's index, or nothing.
std::optional<int> AppendToCurrentFile(HostPdfDoc page)
{
    const std::wstring path = GetCurrentSignFilePath();
    const HostOpenedPdfDocGuard file(HostPdfDocOpenFile(path.c_str(), ""));
    if (!file)
        return std::nullopt;
    const int index = HostPdfDocCountPages(file.get());
    if (!HostPdfDocImportPages(file.get(), index, page) || !RewriteStoreFile(file.get(), path))
        return std::nullopt;
    return index;
}

std::optional<int> BeginCurrentFile(HostPdfDoc page)
{
    const std::wstring path = MakeUserSignTempPath(false);
    if (path.empty() || !RewriteStoreFile(page, path))
        return std::nullopt;
    SetCurrentSignFilePath(path);
    return 0;
}

void ForgetCurrentFileIfGone(const std::wstring& path)
{
    if (ComparePaths(path, GetCurrentSignFilePath()) == 0 && !PathExists(path))
        SetCurrentSignFilePath({});
}

} // namespace

int GetPdfLastPageIndex(const std::wstring& path)
{
    const PdfFile file(path);
    return file ? file.PageCount() - 1 : -1;
}

bool MergeIntoSignatureList(const std::vector<std::wstring>& paths, const std::wstring& password,
                            int pageIndex)
{
    if (paths.size() < 2)
        return false;
    const auto lock = LockSignatureStore();
    HostHiddenDoc target(HostDocOpen(paths[0].c_str(), WStringToUtf8(password).c_str(), 0, 0));
    if (!target)
        return false;

    std::vector<std::wstring> merged;
    for (const std::wstring& path : std::span(paths).subspan(1)) {
        const PdfFile source(path);
        if (!source || source.PageCount() == 0)
            continue;
        if (!MergePages(target.get(), source, pageIndex))
            return false;
        merged.push_back(path);
    }
    if (merged.empty())
        return false;

    SetPdfText(HostPdfDocGetRoot(HostDocGetPdfDoc(target.get())), "Title", L"Signature List");
    const std::optional<TempFile> written = SaveHostDocToTempStamp(target.get());
    target.reset();
    if (!written || !CopyPath(written->path(), paths[0]))
        return false;
    DeleteFiles(merged);
    return true;
}

bool ImportSignatureImage(HostBitmap picture, HostSignObj object)
{
    const TempFile png(MakeRandomFileName(GetTempFolder() + L"tempSignatureImage", L".png"));
    if (!picture || !WriteImageFile(png.path(), picture))
        return false;
    const HostPdfDocGuard page = ImageFileToPdf(png.path());
    if (!page)
        return false;

    const auto lock = LockSignatureStore();
    const std::wstring current = GetCurrentSignFilePath();
    // A page that no item names would stop every later load of the file at it, so a failure puts
    // the file back as it was.
    const TempFile before(current.empty() ? L""
                                          : MakeRandomFileName(GetTempFolder() + L"QXSS", L".pdf"));
    if (!current.empty() && !CopyFileW(current.c_str(), before.path().c_str(), TRUE))
        return false;
    const std::optional<int> index =
        current.empty() ? BeginCurrentFile(page.get()) : AppendToCurrentFile(page.get());
    if (!index)
        return false;
    SetSignObjPage(object, GetCurrentSignFilePath(), *index);
    SetSignObjOrigin(object, false);
    SetSignObjProportions(object);
    if (HostSignObjCommit(object) && HostSignObjGetBitmap(object))
        return true;

    if (current.empty()) {
        DeletePath(GetCurrentSignFilePath());
        SetCurrentSignFilePath({});
    } else {
        (void)CopyPath(before.path(), current);
    }
    return false;
}

std::optional<RemovedPages> DeleteSignaturePages(HostSignObj a, HostSignObj b)
{
    const auto indexOf = [](HostSignObj object) {
        return object ? HostSignObjGetPageIndex(object) : -1;
    };
    // The higher page goes first, so that the lower one's index stays true.
    if (indexOf(a) < indexOf(b))
        std::swap(a, b);
    if (!a)
        return RemovedPages{};

    const auto lock = LockSignatureStore();
    const RemovedPages removed{GetSignObjPath(a), indexOf(a), indexOf(b)};
    if (!HostSignObjDelete(a) || (b && !HostSignObjDelete(b)))
        return std::nullopt;
    ForgetCurrentFileIfGone(removed.path);
    return removed;
}

std::optional<RemovedPages> RemoveStoredSignature(const SignatureItem& item)
{
    const HostSignObj full = item.m_pFullSignObj.get();
    if (!full || GetSignObjPassword(full).empty())
        return DeleteSignaturePages(full, item.m_pInitialsSignObj.get());

    const auto lock = LockSignatureStore();
    const std::wstring path = GetSignObjPath(full);
    if ((PathExists(path) && !DeletePath(path)) || !RemoveSignatureFromList(full, item.m_bInkora))
        return std::nullopt;
    return RemovedPages{path};
}

// The removed pages in front of the object's are counted, so their order does not matter.
void MoveDownBehind(HostSignObj object, const RemovedPages& removed)
{
    if (!object || ComparePaths(GetSignObjPath(object), removed.path) != 0)
        return;
    const int index = HostSignObjGetPageIndex(object);
    int moved = index;
    for (const int page : {removed.first, removed.second}) {
        if (page >= 0 && index > page)
            --moved;
    }
    if (moved != index)
        HostSignObjSetPageIndex(object, moved);
}

void RenumberSignPagesAfterRemoval(const std::wstring& path, int first, int second)
{
    RenumberSignPagesAfterRemoval(RemovedPages{path, first, second});
}

void RenumberSignPagesAfterRemoval(const RemovedPages& removed)
{
    for (const auto& item : theApp.m_SignatureList.m_items) {
        MoveDownBehind(item->m_pFullSignObj.get(), removed);
        MoveDownBehind(item->m_pInitialsSignObj.get(), removed);
    }
}
