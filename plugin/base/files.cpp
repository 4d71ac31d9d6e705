/*
 * Wraps the Windows file calls so that failures come back as results, and builds the replacement
 * of a file out of staging, flushing and renaming. CopyPath writes a copy under a random name in
 * the target's folder and renames it over the target. MovePath first tries to rename the source
 * itself and falls back on CopyPath. A TempFile holds the staged copy, so that it is deleted when
 * a later step fails.
 */
#include "plugin/base/files.h"

#include "platform/mfc/file.h"
#include "platform/sdk/app.h"
#include "plugin/base/file_names.h"
#include "plugin/base/text.h"

#include <cstdlib>

namespace {

bool EndsInSeparator(const std::wstring& path)
{
    return path.ends_with(L'\\') || path.ends_with(L'/');
}

// Flushing needs a handle with write access, which a read-only file would refuse. The callers
// therefore reset the attributes first.
bool FlushToDisk(const std::wstring& path)
{
    CFile file;
    return file.Open(path.c_str(), CFile::modeReadWrite) && file.Flush();
}

} // namespace

bool PathExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool DeletePath(const std::wstring& path)
{
    return DeleteFileW(path.c_str());
}

bool CopyPath(const std::wstring& source, const std::wstring& target)
{
    // The copy is finished beside the target, because only a rename within a volume is atomic.
    const std::wstring folder = target.substr(0, target.find_last_of(L"\\/") + 1);
    // After a successful rename nothing bears this name any more, and the deletion on the way out
    // finds no file.
    const TempFile staged(MakeRandomFileName(folder + L"~", L".tmp"));
    const wchar_t* stagedPath = staged.path().c_str();
    // CopyFileW carries a read-only attribute over to the copy, so the attributes are reset before
    // the flush. The flush must precede the rename, or a crash could leave the target's name on
    // data that never reached the disk.
    return CopyFileW(source.c_str(), stagedPath, TRUE) &&
           SetFileAttributesW(stagedPath, FILE_ATTRIBUTE_NORMAL) && FlushToDisk(staged.path()) &&
           MoveFileExW(stagedPath, target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool MovePath(const std::wstring& source, const std::wstring& target)
{
    // Another volume refuses the rename, and the file is then copied.
    if (SetFileAttributesW(source.c_str(), FILE_ATTRIBUTE_NORMAL) && FlushToDisk(source) &&
        MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (!CopyPath(source, target))
        return false;
    // The result is ignored: the target is complete by now, and a source left behind does not make
    // the move a failure.
    DeletePath(source);
    return true;
}

std::optional<uint64_t> GetFileSizeOf(std::wstring path)
{
    if (EndsInSeparator(path))
        path.pop_back();
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined. A high half of
    // 1 and a low half of 0 give 4294967296 bytes.
    return uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

std::wstring GetFileNameFromPath(const std::wstring& path, bool withExtension)
{
    wchar_t drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
    if (_wsplitpath_s(path.c_str(), drive, _MAX_DRIVE, folder, _MAX_DIR, name, _MAX_FNAME,
                      extension, _MAX_EXT) != 0)
        return {};
    return withExtension ? std::wstring(name) + extension : name;
}

int ComparePaths(const std::wstring& a, const std::wstring& b)
{
    // Only text is compared: C:\a\..\b and C:\b count as different.
    const auto normalised = [](const std::wstring& path) {
        return ToLowerCopy(ReplaceAllText(path, L"/", L"\\"));
    };
    return normalised(a).compare(normalised(b));
}

std::wstring GetSignDataFolder(bool inkora)
{
    HostWideStringGuard hostFolder;
    HostAppGetDataFolder(hostFolder.put());
    std::wstring folder = hostFolder.str();
    if (!EndsInSeparator(folder))
        folder += L'\\';
    folder += inkora ? L"Inkora" : L"VelmorSign";

    // Looked at after the attempt, since another thread may be making the folder too.
    CreateDirectoryW(folder.c_str(), nullptr);
    return PathExists(folder) ? folder + L'\\' : std::wstring();
}

std::wstring GetHostModuleDir()
{
    wchar_t buffer[2 * MAX_PATH];
    const std::wstring path(buffer, GetModuleFileNameW(nullptr, buffer, std::size(buffer)));
    // A path too long for the buffer is cut off and reported with the buffer's full size, so that
    // length counts as failure.
    if (path.size() >= std::size(buffer))
        return {};
    // Cuts at the last backslash and drops any directly before it: C:\Host\app.exe gives C:\Host.
    // When the call above failed, the path is empty, both searches find nothing, and npos + 1
    // wraps to 0, which gives an empty result.
    return path.substr(0, path.find_last_not_of(L'\\', path.rfind(L'\\')) + 1);
}
