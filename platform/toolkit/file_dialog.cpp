/*
 * Translates a filter and a starting path into the request of the system's file dialogs, shows one
 * and returns its answer. The request only points at local strings, which must stay alive and
 * unchanged until the dialog closes.
 */
#include "platform/toolkit/file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <filesystem>

namespace TesselLib {
namespace {

constexpr DWORD kPathCapacity = 4096;

// "pdf" for "PDF files|*.pdf||".
std::wstring FirstExtension(const std::wstring& filter)
{
    const size_t pattern = filter.find(L"|*.");
    if (pattern == filter.npos)
        return {};
    const size_t start = pattern + 3;
    // "*.png;*.jpg" gives "png". If no delimiter follows, substr stops at the end of the text.
    return filter.substr(start, filter.find_first_of(L";|*", start) - start);
}

} // namespace

std::wstring FileDialog(HWND parent, FileDialogType type, const std::wstring& title,
                        const std::wstring& initialPath, const std::wstring& filter)
{
    // The dialog expects zero-terminated texts with an empty one last; the added bar and the
    // string's own terminator supply that end.
    std::wstring filterList = filter + L'|';
    std::ranges::replace(filterList, L'|', L'\0');
    const std::wstring extension = FirstExtension(filter);
    const std::filesystem::path start = std::filesystem::path(initialPath).make_preferred();
    const std::wstring folder = start.parent_path().wstring();
    std::wstring path = start.filename().wstring();
    // The buffer carries the suggested name in and the chosen path out.
    path.resize(kPathCapacity);

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    request.lpstrTitle = title.empty() ? nullptr : title.c_str();
    request.lpstrFilter = filter.empty() ? nullptr : filterList.c_str();
    request.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    request.lpstrFile = path.data();
    request.nMaxFile = kPathCapacity;
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    request.Flags |= type == FileDialogType::Save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST;

    const bool chosen =
        type == FileDialogType::Save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request);
    // Going through c_str() cuts the unused zeros off. A failed call also gives an empty text.
    return chosen ? path.c_str() : L"";
}

} // namespace TesselLib
