// Turns an element's window messages into events, notifications and painting.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

#include "platform/toolkit/dialog.h"
#include "platform/toolkit/internal/canvas.h"
#include "platform/toolkit/internal/style.h"

namespace TesselLib {
namespace {

// Virtual keys outside these five all become Key::Other, so a caller cannot tell a letter from a
// function key.
Key ToKey(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_TAB:
        return Key::Tab;
    case VK_RETURN:
        return Key::Enter;
    case VK_ESCAPE:
        return Key::Escape;
    case VK_UP:
        return Key::Up;
    case VK_DOWN:
        return Key::Down;
    default:
        return Key::Other;
    }
}

// A text field would beep at these.
bool IsDialogCharacter(WPARAM character)
{
    // VK_ESCAPE, 0x1B, is also the character code that the Escape key yields, so it can stand
    // beside the two characters.
    return character == L'\t' || character == L'\r' || character == VK_ESCAPE;
}

// These macros keep the sign of each half, which LOWORD and HIWORD would lose: on a screen left of
// the primary one, 0xFFF6 must read as -10, not 65526.
Point ToPoint(LPARAM position)
{
    return {GET_X_LPARAM(position), GET_Y_LPARAM(position)};
}

} // namespace

// An exception must not unwind through the system's frames.
LRESULT BaseGUIObject::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self)
{
    auto& element = *reinterpret_cast<BaseGUIObject*>(self);
    // The last message a window receives. It bypasses HandleMessage, so no event procedure runs
    // for a window that is going away, but the default procedure must still see it.
    if (message == WM_NCDESTROY) {
        element.DetachWindow();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    try {
        return element.HandleMessage(message, wParam, lParam);
    } catch (...) {
        // The exception pointer keeps the exception alive after this handler ends. The message
        // itself counts as answered.
        element.GetTopLevel().Abort(std::current_exception());
        return 0;
    }
}

// The order matters: the event procedure and the dialog see input first, then a notification goes
// to the child that sent it, and only the rest reaches the control's own handling. A native
// control leaves after the colour messages, so the switch below serves elements that draw
// themselves.
LRESULT BaseGUIObject::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND window = m_window;
    if (FilterInput(window, message, wParam, lParam) || ReflectToChild(message, wParam, lParam))
        return 0;
    // Windows asks the parent for these colours and passes the control in lParam. A sender that is
    // not an element falls through to the default answer.
    if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) {
        if (const BaseGUIObject* child = FromWindow(reinterpret_cast<HWND>(lParam)))
            return child->ColorNativeWindow(reinterpret_cast<HDC>(wParam),
                                            child->GetBackgroundColor());
    }
    if (IsNative())
        return DefSubclassProc(window, message, wParam, lParam);

    switch (message) {
    case WM_ERASEBKGND:
        // Claims that the background is erased. PaintBuffered covers the whole client area in one
        // copy, and erasing before it would flicker.
        return TRUE;
    case WM_PAINT:
        OnPaintMessage();
        return 0;
    case WM_PRINTCLIENT:
        // The caller supplies the device context here, so there is no BeginPaint; the picture is
        // the same as on the screen.
        PaintBuffered(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SETCURSOR:
        return LOWORD(lParam) == HTCLIENT ? ChooseCursor(reinterpret_cast<HWND>(wParam))
                                          : DefSubclassProc(window, message, wParam, lParam);
    case WM_TIMER: {
        TimerEvent event{{EventType::Timer}, static_cast<int>(wParam)};
        SendEvent(event);
        return 0;
    }
    case WM_DROPFILES:
        SendDropEvent(wParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        // Passed on as a plain press, so that two quick clicks reach the control as two presses.
        return DefSubclassProc(window, WM_LBUTTONDOWN, wParam, lParam);
    default:
        return DefSubclassProc(window, message, wParam, lParam);
    }
}

// A true result stops the message. Hover and focus changes return false, because the window must
// still see them. The source may differ from the element's own window, and mouse positions are
// then converted.
bool BaseGUIObject::FilterInput(HWND source, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return SendMouseEvent(EventType::MousePress, kLeftButton, source, lParam);
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        return SendMouseEvent(EventType::MousePress, kRightButton, source, lParam);
    case WM_LBUTTONUP:
        return SendMouseEvent(EventType::MouseRelease, kLeftButton, source, lParam);
    case WM_RBUTTONUP:
        return SendMouseEvent(EventType::MouseRelease, kRightButton, source, lParam);
    case WM_MOUSEMOVE:
        // Comes before the event, so the procedure already finds the element hovered on the first
        // move.
        SetHovered(true);
        // The mask drops the flags for Ctrl, Shift and other buttons: with Ctrl and the left
        // button held, 0x0009 becomes 0x0001.
        return SendMouseEvent(EventType::MouseMove, wParam & (kLeftButton | kRightButton), source,
                              lParam);
    case WM_MOUSELEAVE:
        SetHovered(false);
        return false;
    case WM_MOUSEWHEEL: {
        // Unlike the other mouse messages, this one carries screen coordinates, so the point is
        // not mapped to the client area.
        WheelEvent event{{EventType::Wheel}, GET_WHEEL_DELTA_WPARAM(wParam), ToPoint(lParam)};
        return SendEvent(event);
    }
    case WM_KEYDOWN:
        // The control is asked first. A key it wants skips the dialog, and the false result lets
        // the message go on to the control.
        return !WantsKey(ToKey(wParam)) && GetTopLevel().HandleKeyPress(*this, ToKey(wParam));
    case WM_KEYUP:
        return GetTopLevel().HandleKeyRelease(*this, ToKey(wParam));
    case WM_CHAR:
        return IsDialogCharacter(wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocusChanged(message == WM_SETFOCUS);
        return false;
    default:
        return false;
    }
}

bool BaseGUIObject::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A native control's own children report to it, not to us.
    if (IsNative())
        return false;
    // True whenever the sender is an element, even after the dialog has ended and the child is no
    // longer told. The message then goes no further.
    const auto reflect = [this](HWND sender, auto notify) {
        BaseGUIObject* child = FromWindow(sender);
        if (child && !GetTopLevel().m_ended)
            notify(*child);
        return child != nullptr;
    };
    switch (message) {
    case WM_COMMAND:
        return reflect(reinterpret_cast<HWND>(lParam),
                       [&](BaseGUIObject& child) { child.OnCommand(HIWORD(wParam)); });
    case WM_VSCROLL:
        return reflect(reinterpret_cast<HWND>(lParam),
                       [&](BaseGUIObject& child) { child.OnScroll(LOWORD(wParam)); });
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        return reflect(header.hwndFrom, [&](BaseGUIObject& child) { child.OnNotify(header); });
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        return reflect(item.hwndItem, [&](BaseGUIObject& child) { child.OnDrawItem(item); });
    }
    default:
        return false;
    }
}

LRESULT BaseGUIObject::ColorNativeWindow(HDC dc, RGBColor background) const
{
    ::SetTextColor(dc, GetTextColor().ToColorRef());
    // The background colour fills the cells behind the letters and the brush fills the rest, so
    // both must match. The brush is a stock object coloured per device context, and nobody has to
    // delete it.
    SetBkColor(dc, background.ToColorRef());
    SetDCBrushColor(dc, background.ToColorRef());
    return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

// Once a dialog has ended, the object that its procedures belong to may be on its way out.
bool BaseGUIObject::SendEvent(Event& event)
{
    // Without a procedure the event counts as not handled, so the message goes on to the control.
    return m_procedure && !GetTopLevel().m_ended && m_procedure(this, &event);
}

bool BaseGUIObject::SendMouseEvent(EventType type, unsigned buttons, HWND source, LPARAM position)
{
    POINT point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    // With a source window at (8, 4) inside the element, a press at (10, 5) is reported as (18,
    // 9).
    if (source != m_window)
        MapWindowPoints(source, m_window, &point, 1);
    MouseEvent event{{type}, point.x, point.y, buttons};
    return SendEvent(event);
}

void BaseGUIObject::SendDropEvent(WPARAM drop)
{
    constexpr UINT kCountFiles = 0xFFFFFFFF;
    // Frees the drop data on every way out, also when the procedure throws.
    const std::unique_ptr<HDROP__, decltype(&DragFinish)> files(reinterpret_cast<HDROP>(drop),
                                                                DragFinish);
    DropEvent event{{EventType::Drop}, {}};
    for (UINT i = 0; i < DragQueryFileW(files.get(), kCountFiles, nullptr, 0); ++i) {
        // The first call returns the length without the terminator and the second needs room for
        // it: a path of 8 characters gets a string of 8 and a capacity of 9, the last being the
        // string's own terminator.
        std::wstring& path =
            event.paths.emplace_back(DragQueryFileW(files.get(), i, nullptr, 0), L'\0');
        DragQueryFileW(files.get(), i, path.data(), static_cast<UINT>(path.size() + 1));
    }
    SendEvent(event);
}

void BaseGUIObject::OnFocusChanged(bool gained)
{
    if (AcceptsFocus()) {
        // Losing the focus leaves m_focusWindow alone here. Both changes repaint, since a field's
        // border depends on the focus.
        if (gained)
            GetTopLevel().m_focusWindow = m_window;
        Invalidate();
    }
    FocusEvent event{{EventType::Focus}, gained};
    SendEvent(event);
}

void BaseGUIObject::SetHovered(bool hovered)
{
    // The exchange stores the new state and yields the old one, so the stream of mouse moves ends
    // here unless the state changes.
    if (IsNative() || std::exchange(m_hovered, hovered) == hovered)
        return;
    if (hovered) {
        // One request yields one WM_MOUSELEAVE, so it is made again each time the pointer enters.
        TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, m_window, 0};
        TrackMouseEvent(&request);
    }
    if (AcceptsFocus())
        Invalidate();
}

// Only as the pointer enters, so as not to fight with a procedure that sets a cursor on each move.
bool BaseGUIObject::ChooseCursor(HWND underPointer)
{
    // A child's default handling offers the choice to its parent first; false hands it back to the
    // child.
    if (underPointer != m_window)
        return false;
    // WM_SETCURSOR arrives before the mouse move that sets m_hovered, so the flag is still false
    // as the pointer enters.
    if (!m_hovered || !m_procedure)
        SetCursor(GetCursorHandle());
    return true;
}

void BaseGUIObject::OnPaintMessage()
{
    struct Painting {
        explicit Painting(HWND painted) : window(painted) { BeginPaint(window, &state); }
        ~Painting() { EndPaint(window, &state); }

        HWND window;
        PAINTSTRUCT state{};
    };
    // Must precede PaintBuffered, which reads the client size.
    GetTopLevel().FlushLayout();
    // The temporary lives until the end of this statement, so EndPaint runs after the painting is
    // done, also if it throws.
    PaintBuffered(Painting(m_window).state.hdc);
}

void BaseGUIObject::PaintBuffered(HDC target)
{
    const Size size = GetClientRect().GetSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    Canvas canvas(size, GetBackgroundColor());
    Paint(canvas);

    PaintEvent event{{EventType::Paint}, canvas.GetDC(), size};
    // Whatever font, pen or clipping the procedure selects is undone before PaintOverlay draws.
    const int state = SaveDC(event.dc);
    m_painting = true;
    SendEvent(event);
    m_painting = false;
    RestoreDC(event.dc, state);
    // Layout 0 counts x from the left, as the overlay and the copy need it.
    SetLayout(event.dc, 0);

    PaintOverlay(canvas);
    canvas.CopyTo(target);
}

void BaseGUIObject::PaintFieldFrame(Canvas& canvas) const
{
    const Palette& palette = GetPalette();
    const RGBColor enabledBorder = HasFocus() ? palette.accent : palette.border;
    const Rect bounds = canvas.GetBounds();
    // The corners outside the curve must show the parent's colour, so the full rectangle goes
    // first. The element must have a parent.
    canvas.FillRoundedRect(bounds, 0, m_parent->GetBackgroundColor());
    canvas.FillRoundedRect(bounds, Scaled(kCornerRadius), GetBackgroundColor());
    canvas.FrameRoundedRect(bounds, Scaled(kCornerRadius), Scaled(1),
                            IsEnabled() ? enabledBorder : palette.disabledBorder);
}

} // namespace TesselLib
