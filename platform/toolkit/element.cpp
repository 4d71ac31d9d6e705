// An element's window, state and geometry. Its messages are handled in element_messages.cpp.
#include "platform/toolkit/element.h"

#include <commctrl.h>

#include "platform/toolkit/dialog.h"
#include "platform/toolkit/internal/files.h"
#include "platform/toolkit/internal/style.h"

namespace TesselLib {
namespace {

constexpr wchar_t kElementProperty[] = L"TesselLib.Element";
constexpr UINT_PTR kSubclassId = 1;
constexpr UINT kWithFrameAndChildren = RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN;

Rect WindowRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return Rect::From(rect);
}

} // namespace

BaseGUIObject::~BaseGUIObject()
{
    DestroyOwnWindow();
    for (BaseGUIObject* child : m_children)
        child->m_parent = nullptr;
    if (m_parent)
        std::erase(m_parent->m_children, this);
}

BaseGUIObject* BaseGUIObject::FromWindow(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId()
               ? static_cast<BaseGUIObject*>(GetPropW(window, kElementProperty))
               : nullptr;
}

void BaseGUIObject::CreateChildWindow(BaseGUIObject& parent, const wchar_t* windowClass,
                                      DWORD style)
{
    m_parent = &parent;
    parent.m_children.push_back(this);
    m_fontData = parent.m_fontData;
    m_font = parent.m_font;

    const ThemedControlsScope themed;
    AttachWindow(CreateWindowExW(0, windowClass, L"",
                                 style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                 parent.m_window, nullptr, GetToolkitModule(), nullptr));
    // In an overlay the later element lies on top.
    SetWindowPos(m_window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
    InvalidateLayout();
}

void BaseGUIObject::AttachWindow(HWND window)
{
    m_window = window;
    SetPropW(window, kElementProperty, this);
    SetWindowSubclass(window, WindowProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
}

void BaseGUIObject::DetachWindow()
{
    RemovePropW(m_window, kElementProperty);
    RemoveWindowSubclass(m_window, WindowProcedure, kSubclassId);
    if (const HWND toolTip = std::exchange(m_toolTip, nullptr))
        DestroyWindow(toolTip);
    m_window = nullptr;
}

void BaseGUIObject::DestroyOwnWindow()
{
    if (const HWND window = m_window) {
        DetachWindow();
        DestroyWindow(window);
    }
}

Dialog& BaseGUIObject::GetTopLevel() const
{
    // Only a dialog can be without a parent.
    return m_parent ? m_parent->GetTopLevel()
                    : static_cast<Dialog&>(const_cast<BaseGUIObject&>(*this));
}

void BaseGUIObject::SetEventProcedure(EventProcedure procedure)
{
    m_procedure = std::move(procedure);
}

void BaseGUIObject::Show(bool visible)
{
    if (std::exchange(m_shown, visible) == visible)
        return;
    InvalidateLayout();
    const bool onScreen = IsWindowVisible(::GetParent(m_window));
    if (visible && onScreen) {
        GetTopLevel().FlushLayout();
        SendShowEvents();
    }
    ShowWindow(m_window, m_shown ? SW_SHOWNA : SW_HIDE);
    GetTopLevel().KeepFocusUsable();
    // An element that appears is painted at once; so is what it covers no more, and what the
    // layout moved, or the screen would show the old state and the new one side by side.
    if (onScreen)
        UpdateWindow(GetTopLevel().GetPlatformWindow());
}

void BaseGUIObject::SendShowEvents()
{
    if (!m_shown)
        return;
    Event event{EventType::Show};
    SendEvent(event);
    for (BaseGUIObject* child : std::vector(m_children))
        child->SendShowEvents();
}

bool BaseGUIObject::IsVisible() const
{
    return m_shown && (!m_parent || m_parent->IsVisible());
}

void BaseGUIObject::Enable(bool enabled)
{
    if (IsEnabled() == enabled)
        return;
    EnableWindow(m_window, enabled);
    Invalidate();
    GetTopLevel().KeepFocusUsable();
}

bool BaseGUIObject::IsEnabled() const
{
    return IsWindowEnabled(m_window);
}

bool BaseGUIObject::HasFocus() const
{
    return GetFocus() == m_window || (IsNative() && IsChild(m_window, GetFocus()));
}

bool BaseGUIObject::ShowsFocusRing() const
{
    return HasFocus() && GetTopLevel().m_keyboardUsed;
}

void BaseGUIObject::SetText(const std::wstring& text)
{
    SetWindowTextW(m_window, text.c_str());
    InvalidateLayout();
    Invalidate();
}

std::wstring BaseGUIObject::GetText() const
{
    std::wstring text(GetWindowTextLengthW(m_window) + 1, L'\0');
    text.resize(GetWindowTextW(m_window, text.data(), static_cast<int>(text.size())));
    return text;
}

void BaseGUIObject::SetFont(const FontData& font)
{
    // The window uses the old font until it has the new one.
    const auto previous = std::exchange(m_font, MakeFont(font));
    m_fontData = font;
    SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
    InvalidateLayout();
    Invalidate();
}

void BaseGUIObject::SetTextColor(RGBColor color)
{
    if (std::exchange(m_textColor, color) != color)
        Invalidate();
}

RGBColor BaseGUIObject::GetTextColor() const
{
    return IsEnabled() ? m_textColor.Or(GetPalette().text) : GetPalette().disabledText;
}

// Paint procedures call this, so an unchanged colour must not ask for another paint.
void BaseGUIObject::SetBackgroundColor(RGBColor color)
{
    if (std::exchange(m_backgroundColor, color) != color)
        Invalidate();
}

RGBColor BaseGUIObject::GetBackgroundColor() const
{
    return m_backgroundColor.Or(m_parent ? m_parent->GetBackgroundColor() : GetPalette().window);
}

const Palette& BaseGUIObject::GetPalette() const
{
    return m_parent->GetPalette();
}

void BaseGUIObject::SetToolTip(const std::wstring& text)
{
    const ThemedControlsScope themed;
    if (m_toolTip)
        DestroyWindow(m_toolTip);
    m_toolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, 0,
                                0, 0, 0, m_window, nullptr, GetToolkitModule(), nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(m_window);
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    SendMessageW(m_toolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void BaseGUIObject::SetCursorType(CursorType type)
{
    if (std::exchange(m_cursorType, type) != type)
        SetCursor(GetCursorHandle());
}

bool BaseGUIObject::LoadCustomCursor(const std::wstring& path, int size)
{
    const auto cursor = static_cast<HCURSOR>(
        LoadImageW(nullptr, path.c_str(), IMAGE_CURSOR, size, size, LR_LOADFROMFILE));
    if (!cursor)
        return false;
    // The cursor on show cannot be destroyed.
    if (m_customCursor && GetCursor() == m_customCursor.get())
        SetCursor(cursor);
    m_customCursor.reset(cursor, DestroyCursor);
    return true;
}

HCURSOR BaseGUIObject::GetCursorHandle() const
{
    if (m_cursorType == CursorType::Inherited && m_parent)
        return m_parent->GetCursorHandle();
    if (m_cursorType == CursorType::Custom && m_customCursor)
        return m_customCursor.get();
    return LoadCursorW(nullptr, m_cursorType == CursorType::Wait ? IDC_WAIT : IDC_ARROW);
}

Point BaseGUIObject::GetCursorPosition()
{
    POINT point{};
    GetCursorPos(&point);
    return {point.x, point.y};
}

void BaseGUIObject::SetMinimumSize(Size size)
{
    GetPlacement().minimum = size;
    InvalidateLayout();
}

void BaseGUIObject::SetMaximumSize(Size size)
{
    Size& minimum = GetPlacement().minimum;
    minimum = {std::min(minimum.width, size.width), std::min(minimum.height, size.height)};
    GetPlacement().maximum = size;
    InvalidateLayout();
}

void BaseGUIObject::InvalidateLayout()
{
    GetTopLevel().RequestLayout();
}

void BaseGUIObject::Place(const Rect& rect)
{
    if (m_parent) {
        SetWindowPos(m_window, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (rect.GetSize() == m_size)
        return;
    ResizeEvent event{{EventType::Resize}, std::exchange(m_size, rect.GetSize()), rect.GetSize()};
    Invalidate();
    SendEvent(event);
}

Rect BaseGUIObject::GetWindowRect() const
{
    GetTopLevel().FlushLayout();
    return WindowRectOf(m_window);
}

Rect BaseGUIObject::GetClientRect() const
{
    GetTopLevel().FlushLayout();
    RECT rect{};
    ::GetClientRect(m_window, &rect);
    return Rect::From(rect);
}

Point BaseGUIObject::ScreenToClient(Point point) const
{
    POINT mapped{point.x, point.y};
    MapWindowPoints(nullptr, m_window, &mapped, 1);
    return {mapped.x, mapped.y};
}

Rect BaseGUIObject::ScreenToClient(const Rect& rect) const
{
    const Point corner = ScreenToClient(Point{IsMirrored() ? rect.right : rect.left, rect.top});
    return {corner.x, corner.y, corner.x + rect.Width(), corner.y + rect.Height()};
}

Point BaseGUIObject::ClientToScreen(Point point) const
{
    POINT mapped{point.x, point.y};
    MapWindowPoints(m_window, nullptr, &mapped, 1);
    return {mapped.x, mapped.y};
}

Rect BaseGUIObject::ClientToPaint(const Rect& rect) const
{
    if (!IsMirrored())
        return rect;
    const int width = GetClientRect().Width();
    return {width - rect.right, rect.top, width - rect.left, rect.bottom};
}

bool BaseGUIObject::IsMirrored() const
{
    return GetWindowLongW(m_window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL;
}

void BaseGUIObject::Invalidate()
{
    // To RedrawWindow, no window means the whole screen.
    if (m_window)
        RedrawWindow(m_window, nullptr, nullptr, kWithFrameAndChildren);
}

bool BaseGUIObject::IsBeingPainted() const
{
    return m_painting || std::ranges::any_of(m_children, &BaseGUIObject::IsBeingPainted);
}

void BaseGUIObject::Update()
{
    if (IsBeingPainted())
        return;
    Event event{EventType::UpdateRequest};
    SendEvent(event);
    Invalidate();
}

int BaseGUIObject::SetTimer(int id, int milliseconds)
{
    ::SetTimer(m_window, id, milliseconds, nullptr);
    return id;
}

void BaseGUIObject::KillTimer(int id)
{
    ::KillTimer(m_window, id);
}

} // namespace TesselLib
