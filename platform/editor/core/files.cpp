/*
 * Reads and writes whole files, closing each handle before it returns. A write goes to a temporary
 * file in the target's folder, is flushed, and only then renamed over the target, so the target
 * never holds part of the data.
 */
#include "platform/editor/core/files.h"

#include <windows.h>

#include <climits>
#include <memory>
#include <random>

namespace editor {
namespace {

using File = std::unique_ptr<void, decltype(&CloseHandle)>;

File OpenFile(const std::filesystem::path& path, DWORD access, DWORD disposition)
{
    // Others may rename or delete the file meanwhile, but not write to it.
    HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure as INVALID_HANDLE_VALUE; turned into null, it makes File test
    // false and close nothing.
    return {file == INVALID_HANDLE_VALUE ? nullptr : file, CloseHandle};
}

bool WriteNewFile(const std::filesystem::path& path, std::initializer_list<std::string_view> pieces)
{
    const File file = OpenFile(path, GENERIC_WRITE, CREATE_NEW);
    if (!file)
        return false;
    for (const std::string_view bytes : pieces) {
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                       nullptr) ||
            written != bytes.size())
            return false;
    }
    return FlushFileBuffers(file.get());
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, size_t room)
{
    const File file = OpenFile(path, GENERIC_READ, OPEN_EXISTING);
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > INT_MAX)
        return std::nullopt;
    std::string bytes;
    // Reserved before the resize, so one allocation covers both. The check above leaves the high
    // half of the size zero, so LowPart is all of it.
    bytes.reserve(size.LowPart + room);
    bytes.resize(size.LowPart);
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), size.LowPart, &read, nullptr) || read != size.LowPart)
        return std::nullopt;
    return bytes;
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes)
{
    // The braces make a one-piece list and so choose the other overload; plain bytes would call
    // this one again.
    return WriteWholeFile(path, {bytes});
}

bool WriteWholeFile(const std::filesystem::path& path,
                    std::initializer_list<std::string_view> pieces)
{
    // The same folder means the same volume: without MOVEFILE_COPY_ALLOWED, MoveFileExW does not
    // move a file to another.
    const std::filesystem::path staged =
        path.parent_path() / (L"~" + std::to_wstring(std::random_device()()) + L".tmp");
    if (WriteNewFile(staged, pieces) &&
        MoveFileExW(staged.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileW(staged.c_str());
    return false;
}

std::filesystem::path ProgramFolder()
{
    std::wstring path(UNICODE_STRING_MAX_CHARS, L'\0');
    // Cut to the length returned, which is 0 on failure and gives an empty path.
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::filesystem::path(path).parent_path();
}

} // namespace editor
