/*
 * Locates the folder of the module that contains this code and reads UTF-8 text files as lines.
 * ReadLines passes raw bytes from ReadBytes through DecodeUtf8 and then splits them, while
 * GetDataDirPath builds folder names from the module's own path.
 */
#include "platform/toolkit/internal/files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace TesselLib {
namespace {

constexpr DWORD kLongestPath = 32768;
constexpr wchar_t kByteOrderMark = 0xFEFF;

std::wstring GetModuleFolder()
{
    std::wstring path(kLongestPath, L'\0');
    // The call returns the length written, which cuts off the unused buffer. If it fails the path
    // is empty, rfind gives npos, and npos + 1 wraps to 0, so the folder is empty too.
    path.resize(GetModuleFileNameW(GetToolkitModule(), path.data(), kLongestPath));
    return path.substr(0, path.rfind(L'\\') + 1);
}

std::wstring DecodeUtf8(const std::string& bytes)
{
    const int size = static_cast<int>(bytes.size());
    // UTF-8 never needs more UTF-16 units than it has bytes, so this buffer is large enough; the
    // resize then trims it to the units written.
    std::wstring text(bytes.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), size));
    return text.starts_with(kByteOrderMark) ? text.substr(1) : text;
}

} // namespace

HINSTANCE GetToolkitModule()
{
    HMODULE module = nullptr;
    // Looking up the module by the address of this function finds the library itself even when
    // another program has loaded it. The reference count stays unchanged, so the handle must not
    // be freed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&GetToolkitModule), &module);
    return module;
}

std::wstring GetDataDirPath(const std::wstring& kind, const std::wstring& section)
{
    return GetModuleFolder() + kind + L'\\' + section + L'\\';
}

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::wstring> ReadLines(const std::wstring& path)
{
    std::wistringstream text(DecodeUtf8(ReadBytes(path)));
    std::vector<std::wstring> lines;
    // The file was read in binary mode, so a Windows line still ends in a carriage return. Without
    // one, find gives npos and the whole line is kept.
    for (std::wstring line; std::getline(text, line);)
        lines.push_back(line.substr(0, line.find(L'\r')));
    return lines;
}

std::wstring Trimmed(std::wstring_view text)
{
    constexpr std::wstring_view kBlanks = L" \t";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == text.npos)
        return {};
    // For two blanks, "ab" and a blank, first is 2 and the last match is 3, so the length is 3 - 2
    // + 1 = 2.
    return std::wstring(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

} // namespace TesselLib
