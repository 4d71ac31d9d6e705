/*
 * Saves a document under a random name in a temporary folder, then copies that file over the
 * target, so a failed save never touches the target.
 */
#include "store/file_rewrite.h"

#include "platform/sdk/pdf_document.h"
#include "plugin/base/file_names.h"

namespace {

std::optional<TempFile> WriteToTempStamp(auto write)
{
    const std::wstring folder = GetTempFolder() + L"TempStamp\\";
    // Fails harmlessly when the folder exists; any other failure shows when the write fails.
    CreateDirectoryW(folder.c_str(), nullptr);
    TempFile file(MakeRandomPdfName(folder, L"QXS"));
    if (!write(file.path().c_str()))
        return std::nullopt;
    return file;
}

} // namespace

std::optional<TempFile> SaveDocToTempStamp(HostPdfDoc doc)
{
    return WriteToTempStamp(
        [&](const wchar_t* path) { return HostPdfDocSaveAs(doc, path, kPdfSaveWithoutUnused, 0); });
}

std::optional<TempFile> SaveHostDocToTempStamp(HostDoc doc)
{
    return WriteToTempStamp(
        [&](const wchar_t* path) { return HostDocSaveAs(doc, path, 0, 0, 1, 0); });
}

bool RewriteStoreFile(HostPdfDoc doc, const std::wstring& path)
{
    const std::optional<TempFile> written = SaveDocToTempStamp(doc);
    // The copy is made while `written` still owns the temporary file.
    return written && CopyPath(written->path(), path);
}
