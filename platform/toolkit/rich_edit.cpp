#include "platform/toolkit/rich_edit.h"

#include <richedit.h>

#include <cmath>

#include "platform/toolkit/internal/style.h"

namespace TesselLib {
namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kTwipsPerQuarterPoint = 5;
constexpr UINT kUtf16CodePage = 1200;

CHARFORMATW NativeFormat(const CharFormat& format)
{
    CHARFORMATW native{};
    native.cbSize = sizeof native;
    native.dwMask = CFM_SIZE | CFM_BOLD;
    native.yHeight = format.size * kTwipsPerQuarterPoint;
    native.dwEffects = format.bold ? CFE_BOLD : 0;
    return native;
}

} // namespace

RichEdit::RichEdit(BaseGUIObject& parent)
{
    [[maybe_unused]] static const HMODULE library =
        LoadLibraryExW(L"msftedit.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    CreateChildWindow(parent, MSFTEDIT_CLASS,
                      ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
}

// Not as the window's text, which the control would read as markup if it began like markup.
void RichEdit::SetText(const std::wstring& text)
{
    const HWND window = GetPlatformWindow();
    SetSel(0, -1);
    SendMessageW(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    const int twips = MulDiv(std::lround(GetFont().size), kTwipsPerInch, GetScreenDpi());
    const CHARFORMATW ordinary = NativeFormat({twips / kTwipsPerQuarterPoint, false});
    SendMessageW(window, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&ordinary));
    SetSel(0, 0);
}

std::wstring RichEdit::GetText() const
{
    std::wstring text(GetWindowTextLengthW(GetPlatformWindow()) + 1, L'\0');
    GETTEXTEX request{static_cast<DWORD>(text.size() * sizeof(wchar_t)), GT_DEFAULT, kUtf16CodePage,
                      nullptr, nullptr};
    text.resize(SendMessageW(GetPlatformWindow(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request),
                             reinterpret_cast<LPARAM>(text.data())));
    return text;
}

void RichEdit::SetReadOnly(bool readOnly)
{
    SendMessageW(GetPlatformWindow(), EM_SETREADONLY, readOnly, 0);
}

void RichEdit::SetSel(int start, int end)
{
    SendMessageW(GetPlatformWindow(), EM_SETSEL, start, end);
}

CharFormat RichEdit::GetSelectionCharFormat() const
{
    CHARFORMATW native = NativeFormat({});
    SendMessageW(GetPlatformWindow(), EM_GETCHARFORMAT, SCF_SELECTION,
                 reinterpret_cast<LPARAM>(&native));
    return {native.yHeight / kTwipsPerQuarterPoint, (native.dwEffects & CFE_BOLD) != 0};
}

void RichEdit::SetSelectionCharFormat(const CharFormat& format)
{
    const CHARFORMATW native = NativeFormat(format);
    SendMessageW(GetPlatformWindow(), EM_SETCHARFORMAT, SCF_SELECTION,
                 reinterpret_cast<LPARAM>(&native));
}

} // namespace TesselLib
