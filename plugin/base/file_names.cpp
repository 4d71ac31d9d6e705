/*
 * Makes names for new files from random letters, a counter or a GUID. Candidates are tested on the
 * disk with PathExists but not created, so creating the file is left to the caller. The exception
 * is the branch through GetTempFileNameW, which creates an empty file itself.
 */
#include "plugin/base/file_names.h"

#include "plugin/base/files.h"
#include "plugin/base/secrets.h"
#include "plugin/base/text.h"

#include <windows.h>

#include <objbase.h>

namespace {

constexpr size_t kRandomNameLength = 15;

std::wstring GetShortTempFolder()
{
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    return folder;
}

std::wstring ToLongPath(const std::wstring& path)
{
    // Without a buffer the call returns the size including the terminator; the second call returns
    // the length without it. A result below the buffer's size therefore means success. A path that
    // does not exist has no long form and comes back as it was.
    std::wstring longPath(GetLongPathNameW(path.c_str(), nullptr, 0), L'\0');
    const DWORD length =
        GetLongPathNameW(path.c_str(), longPath.data(), static_cast<DWORD>(longPath.size()));
    return length > 0 && length < longPath.size() ? longPath.substr(0, length) : path;
}

} // namespace

std::wstring GetTempFolder()
{
    return ToLongPath(GetShortTempFolder());
}

std::wstring MakeRandomFileName(const std::wstring& stem, const std::wstring& extension)
{
    std::wstring path;
    do {
        const std::string letters = MakeRandomText("abcdefghijklmnopqrstuvwxyz", kRandomNameLength);
        path.assign(stem).append(letters.begin(), letters.end()).append(extension);
    } while (PathExists(path));
    return path;
}

std::wstring MakeRandomPdfName(const std::wstring& folder, const std::wstring& prefix)
{
    return MakeRandomFileName(folder + prefix, L".pdf");
}

std::wstring MakeUniqueTempFileName(const std::wstring& baseName, const std::wstring& extension)
{
    if (baseName.empty() || extension.empty()) {
        wchar_t path[MAX_PATH] = {};
        // With 0 as its number, Windows picks a free name and creates the file.
        return GetTempFileNameW(GetShortTempFolder().c_str(), L"", 0, path) ? ToLongPath(path)
                                                                            : L"";
    }
    const std::wstring stem = GetTempFolder() + baseName;
    std::wstring path = stem + extension;
    // With a.pdf and a(1).pdf taken, the loop ends at a(2).pdf.
    for (int number = 1; PathExists(path); ++number)
        path = FormatWString(L"%s(%d)%s", stem, number, extension);
    return path;
}

std::string MakeTimeGuidName()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    // Zero padding gives each field a fixed width, so that names sort by time as plain text.
    std::string name = FormatString("%04d%02d%02d%02d%02d-", now.wYear, now.wMonth, now.wDay,
                                    now.wHour, now.wMinute);
    GUID guid;
    if (SUCCEEDED(CoCreateGuid(&guid))) {
        const auto& b = guid.Data4;
        name +=
            FormatString("%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", guid.Data1, guid.Data2,
                         guid.Data3, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7]);
    }
    return name;
}
