#include "platform/toolkit/edit.h"

#include <commctrl.h>

#include "platform/toolkit/internal/canvas.h"
#include "platform/toolkit/internal/style.h"

namespace TesselLib {
namespace {

constexpr wchar_t kPasswordBullet = 0x25CF;

} // namespace

Edit::Edit(BaseGUIObject& parent)
{
    CreateChildWindow(parent, WC_EDITW, ES_AUTOHSCROLL);
    GetPlacement().maximum.height = Scaled(kControlHeight);
}

void Edit::SetSelection(int start, int end)
{
    SendMessageW(GetPlatformWindow(), EM_SETSEL, start, end);
}

void Edit::SetPasswordMode(bool password)
{
    SendMessageW(GetPlatformWindow(), EM_SETPASSWORDCHAR, password ? kPasswordBullet : 0, 0);
}

void Edit::SetPlaceholder(const std::wstring& text)
{
    SendMessageW(GetPlatformWindow(), EM_SETCUEBANNER, TRUE,
                 reinterpret_cast<LPARAM>(text.c_str()));
}

int Edit::ContentWidth() const
{
    return std::min(Scaled(kFieldWidth), GetPlacement().maximum.width);
}

int Edit::ContentHeight(int) const
{
    return std::min(Scaled(kControlHeight), GetPlacement().maximum.height);
}

RGBColor Edit::GetBackgroundColor() const
{
    return IsEnabled() ? GetPalette().field : GetPalette().disabledField;
}

void Edit::OnCommand(int code)
{
    if (code == EN_CHANGE)
        TextChanged.Emit(GetText());
}

// The native control keeps just the line of text; the padding and the frame around it are ours.
LRESULT Edit::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        auto& rect = *reinterpret_cast<RECT*>(lParam);
        rect = CenteredTextLine(Rect::From(rect), GetFontHandle(), Scaled(kFieldPadding)).ToRECT();
        return 0;
    }
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_NCPAINT:
        PaintFrame();
        return 0;
    default:
        return BaseGUIObject::HandleMessage(message, wParam, lParam);
    }
}

void Edit::PaintFrame()
{
    const HWND window = GetPlatformWindow();
    RECT outer{};
    ::GetWindowRect(window, &outer);
    Canvas canvas(Rect::From(outer).GetSize(), GetBackgroundColor());
    PaintFieldFrame(canvas);

    const Rect line = CenteredTextLine(canvas.GetBounds(), GetFontHandle(), Scaled(kFieldPadding));
    const HDC dc = GetWindowDC(window);
    ExcludeClipRect(dc, line.left, line.top, line.right, line.bottom);
    canvas.CopyTo(dc);
    ReleaseDC(window, dc);
}

} // namespace TesselLib
