// A dialog's life and its size. The keyboard is dealt with in dialog_keyboard.cpp.
#include "platform/toolkit/dialog.h"

#include <cstdio>
#include <filesystem>

#include "platform/toolkit/button.h"
#include "platform/toolkit/internal/canvas.h"
#include "platform/toolkit/internal/files.h"
#include "platform/toolkit/internal/image.h"
#include "platform/toolkit/internal/layout_builder.h"
#include "platform/toolkit/internal/layout_file.h"
#include "platform/toolkit/internal/style.h"
#include "platform/toolkit/label.h"

namespace TesselLib {
namespace {

constexpr UINT kLayOutMessage = WM_USER + 1;
// The upper half of a style holds the general window styles. The lower half means something
// different for each window class and is dropped.
constexpr unsigned kWindowStyleBits = 0xFFFF0000;
// A Resize procedure may change the layout again, but must not do so for ever.
constexpr int kMostLayoutPasses = 4;

// Keeps input from the thread's windows for as long as it lives.
class OtherWindowsLock {
public:
    OtherWindowsLock()
    {
        EnumThreadWindows(GetCurrentThreadId(), Disable, reinterpret_cast<LPARAM>(this));
    }
    OtherWindowsLock(const OtherWindowsLock&) = delete;

    ~OtherWindowsLock()
    {
        for (const HWND window : m_disabled)
            EnableWindow(window, TRUE);
    }

private:
    static BOOL CALLBACK Disable(HWND window, LPARAM self)
    {
        // Only windows disabled here are recorded, so one that an outer modal dialog has already
        // disabled stays so when the inner dialog ends. The dialog about to be shown is still
        // hidden and is passed over for that reason.
        if (IsWindowVisible(window) && IsWindowEnabled(window)) {
            reinterpret_cast<OtherWindowsLock*>(self)->m_disabled.push_back(window);
            EnableWindow(window, FALSE);
        }
        return TRUE;
    }

    std::vector<HWND> m_disabled;
};

Rect WorkAreaOf(HMONITOR monitor)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return Rect::From(info.rcWork);
}

// What the caption and the borders add to the client area.
Size FrameSizeOf(HWND window)
{
    // Starting from an empty client area, the result is the frame alone: {-8, -31, 8, 8} means 16
    // by 39.
    RECT frame{};
    AdjustWindowRectEx(&frame, GetWindowLongW(window, GWL_STYLE), FALSE,
                       GetWindowLongW(window, GWL_EXSTYLE));
    return Rect::From(frame).GetSize();
}

Point CenteredOver(HWND owner, Size size, const Rect& workArea)
{
    RECT area = workArea.ToRECT();
    // A null or hidden owner leaves the work area in use, and so does a minimised one, whose
    // rectangle lies off the screen.
    if (IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &area);
    const Point center = Rect::From(area).Center();
    return {center.x - size.width / 2, center.y - size.height / 2};
}

Point KeptInside(Point corner, Size size, const Rect& area)
{
    // In an area from 0 to 1920, a dialog 400 wide wanted at 1700 moves to 1520. One larger than
    // the area starts at its left and top edges, because the outer maximum has the last word.
    return {std::max(area.left, std::min(corner.x, area.right - size.width)),
            std::max(area.top, std::min(corner.y, area.bottom - size.height))};
}

} // namespace

Dialog::Dialog(std::wstring layoutPath, HWND parent, unsigned style, double screenShare,
               std::wstring title)
    : m_layoutPath(std::move(layoutPath)), m_owner(parent), m_style(style),
      m_screenShare(screenShare), m_title(std::move(title)), m_skinMode(GetGlobalSkinMode()),
      m_graphics(std::make_unique<GraphicsSession>())
{
    // Two extensions are dropped: "panel.layout.xml" gives the name "panel".
    SetName(std::filesystem::path(m_layoutPath).stem().stem().wstring());
}

Dialog::~Dialog()
{
    // Set first, so that the WM_DESTROY caused below finds the dialog ended and End does nothing.
    // The procedures are cleared before any window goes, so that no handler runs on a
    // half-destroyed dialog.
    m_ended = true;
    m_procedure = nullptr;
    for (const auto& element : m_elements)
        element->m_procedure = nullptr;
    DestroyOwnWindow();
    while (!m_elements.empty())
        m_elements.pop_back();
}

unsigned Dialog::GetDefaultDialogStyle()
{
    return kCaptionStyle | WS_SYSMENU;
}

bool Dialog::Create(Label* host)
{
    // A dialog is created once. The window must exist before the layout puts elements on it, and
    // the elements before the default button is looked up and InitializeControls runs.
    if (m_window)
        return false;
    if (host)
        CreateChildWindow(*host, GetWindowClass(), WS_CLIPCHILDREN);
    else
        CreateTopLevelWindow();
    if (!m_window || !LoadLayout())
        return false;
    if (!m_title.empty())
        SetWindowTitle(m_title);
    m_defaultButton = FindButton(StandardButton::Ok);
    return InitializeControls();
}

void Dialog::CreateTopLevelWindow()
{
    // The owner of a top-level window must be top-level too, so a child window passed as parent is
    // replaced by its root.
    m_owner = m_owner ? GetAncestor(m_owner, GA_ROOT) : GetActiveWindow();
    DWORD extendedStyle = (m_style & kRightToLeftStyle) ? WS_EX_LAYOUTRTL : 0;
    if (m_style & kTopLevelStyle)
        extendedStyle |= WS_EX_DLGMODALFRAME;
    if (m_style & kToolTipStyle)
        extendedStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    // Created without a size; FitToContent gives it one before it is shown.
    const DWORD style = (m_style & kWindowStyleBits & ~kEmbeddedStyle) | WS_POPUP | WS_CLIPCHILDREN;
    AttachWindow(CreateWindowExW(extendedStyle, GetWindowClass(), L"", style, 0, 0, 0, 0, m_owner,
                                 nullptr, GetToolkitModule(), nullptr));
    SetFont(GetDefaultFont());
}

bool Dialog::LoadLayout()
{
    try {
        BuildLayout(m_layoutPath, *this, m_elements);
        return true;
    } catch (const LayoutError& error) {
        std::fprintf(stderr, "%ls, %s\n", m_layoutPath.c_str(), error.what());
        return false;
    }
}

int Dialog::DoModal()
{
    // Set before Create, because End chooses by it how to close and may already be called from
    // InitializeControls. In that case m_ended is set, the dialog is never shown and the loop
    // returns at once.
    m_modal = true;
    if (!Create(nullptr))
        return kCancelled;
    const HWND previousFocus = GetFocus();
    const bool wasActive = [this] {
        const OtherWindowsLock lock;
        if (!m_ended)
            Show(true);
        RunModalLoop();
        // Read before the dialog is hidden, as hiding it passes the activation on. If the user has
        // moved to another window, the focus is not pulled back from there.
        return GetActiveWindow() == m_window;
    }();
    // Only now that the owner is enabled again can the activation pass to it.
    Show(false);
    if (wasActive && IsWindowVisible(previousFocus))
        SetFocus(previousFocus);
    // An exception handed to Abort is kept until here, where the loop has ended, the other windows
    // are enabled again and no window procedure of the dialog is left to unwind through.
    if (m_error)
        std::rethrow_exception(m_error);
    return m_result;
}

void Dialog::RunModalLoop()
{
    while (!m_ended) {
        MSG message{};
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            // The quit is meant for the outermost loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            End(kCancelled);
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool Dialog::DoModeless(bool show)
{
    if (!Create(nullptr))
        return false;
    Show(show);
    return true;
}

bool Dialog::CreateTabWindowEx(Label* host, bool takeFocus)
{
    if (!host || !Create(host))
        return false;
    // Inside a visible host the window is on screen as soon as it exists, so the layout and the
    // show events take place here instead of in Show.
    if (IsWindowVisible(m_window)) {
        GetTopLevel().FlushLayout();
        SendShowEvents();
    }
    if (takeFocus)
        SetFocusToCtrl(nullptr);
    return true;
}

void Dialog::Done(int result)
{
    if (m_ended)
        return;
    // FilterDone may replace the result or keep the dialog open. End asks nobody.
    if (const int filtered = FilterDone(result); filtered != kStayOpen)
        End(filtered);
}

void Dialog::End(int result)
{
    // The first result stands; later calls change nothing.
    if (std::exchange(m_ended, true))
        return;
    m_result = result;
    // GetMessageW would go on waiting although m_ended is set. The window is not hidden here,
    // since DoModal must first enable the other windows.
    if (m_modal)
        PostMessageW(nullptr, WM_NULL, 0, 0); // wakes the modal loop
    else if (m_window)
        Show(false);
}

void Dialog::Abort(std::exception_ptr error)
{
    m_error = std::move(error);
    End(kCancelled);
}

void Dialog::Cancel()
{
    if (Button* button = FindButton(StandardButton::Cancel))
        button->Click();
    Done(kCancelled);
}

BaseGUIObject* Dialog::GetElementByName(const std::wstring& name) const
{
    const auto found = std::ranges::find(m_elements, name, &BaseGUIObject::GetName);
    return found == m_elements.end() ? nullptr : found->get();
}

Button* Dialog::FindButton(StandardButton role) const
{
    // Covers all elements of the layout, however deeply nested, where ButtonBox::GetButton looks
    // only at its own children.
    for (const auto& element : m_elements) {
        auto* button = dynamic_cast<Button*>(element.get());
        if (button && button->GetRole() == role)
            return button;
    }
    return nullptr;
}

void Dialog::Show(bool visible)
{
    if (m_parent) {
        BaseGUIObject::Show(visible);
        return;
    }
    m_shown = visible;
    if (!visible) {
        ShowWindow(m_window, SW_HIDE);
    } else if (!IsWindowVisible(m_window)) {
        // Laid out first so that the show handlers find elements in place, and once more for
        // whatever they change, all before the window becomes visible.
        FlushLayout();
        SendShowEvents();
        FlushLayout();
        ShowWindow(m_window, (m_style & kToolTipStyle) ? SW_SHOWNA : SW_SHOW);
    }
}

void Dialog::SetWindowTitle(const std::wstring& title)
{
    SetWindowTextW(m_window, title.c_str());
}

void Dialog::MoveWindow(Point screenPosition)
{
    // From now on this position replaces centring over the owner, and each later layout returns
    // the dialog to it.
    m_position = screenPosition;
    RequestLayout();
    FlushLayout();
}

void Dialog::SetSkinMode(SkinMode mode)
{
    m_skinMode = mode;
    Invalidate();
}

const Palette& Dialog::GetPalette() const
{
    return PaletteOf(m_skinMode);
}

void Dialog::RequestLayout()
{
    // Many requests share one posted message. Before the window exists only the flag is set, and
    // the FlushLayout in Show picks it up.
    if (!std::exchange(m_layoutPending, true) && m_window)
        PostMessageW(m_window, kLayOutMessage, 0, 0);
}

void Dialog::FlushLayout()
{
    // A handler that runs during the layout may call this again. It returns at once, and the loop
    // already running takes up the request through m_layoutPending.
    if (m_layingOut || !m_window)
        return;
    m_layingOut = true;
    for (int pass = 0; pass < kMostLayoutPasses && std::exchange(m_layoutPending, false); ++pass)
        FitToContent();
    m_layingOut = false;
}

void Dialog::FitToContent()
{
    const Rect workArea = WorkAreaOf(
        m_position ? MonitorFromPoint({m_position->x, m_position->y}, MONITOR_DEFAULTTONEAREST)
                   : MonitorFromWindow(m_owner, MONITOR_DEFAULTTOPRIMARY));
    const Size frame = FrameSizeOf(m_window);
    // The width is settled first because the height depends on it. With a work area of 1920, a
    // share of 0.5 and a frame of 16, the client area gets at most 960 - 16 = 944, even if the
    // content asks for 1000.
    const int width = std::min(std::max(PreferredWidth(), ContentWidth()),
                               static_cast<int>(workArea.Width() * m_screenShare) - frame.width);
    const int height = std::min(std::max(PreferredHeight(width), ContentHeight(width)),
                                static_cast<int>(workArea.Height() * m_screenShare) - frame.height);

    const Size outer{width + frame.width, height + frame.height};
    const Point corner =
        KeptInside(m_position.value_or(CenteredOver(m_owner, outer, workArea)), outer, workArea);
    // A dialog on show stays where the user has put it.
    const UINT keepPosition = IsWindowVisible(m_window) && !m_position ? SWP_NOMOVE : 0;
    SetWindowPos(m_window, nullptr, corner.x, corner.y, outer.width, outer.height,
                 SWP_NOZORDER | SWP_NOACTIVATE | keepPosition);
    Place({0, 0, width, height});
}

void Dialog::SendThemeEvents(BaseGUIObject& element)
{
    // The skin mode is updated before the event is sent, and a parent is served before its
    // children, so handlers already get the new palette.
    if (auto* dialog = dynamic_cast<Dialog*>(&element))
        dialog->SetSkinMode(GetGlobalSkinMode());
    Event event{EventType::ThemeChange};
    element.SendEvent(event);
    for (BaseGUIObject* child : element.m_children)
        SendThemeEvents(*child);
}

LRESULT Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // An embedded dialog has no frame or layout message of its own; what follows concerns
    // top-level windows.
    if (m_parent)
        return ChildDialog::HandleMessage(message, wParam, lParam);
    switch (message) {
    case kLayOutMessage:
        FlushLayout();
        return 0;
    case WM_CLOSE:
        Cancel();
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_MOUSEACTIVATE:
        // A click on a tool tip still arrives, but leaves the activation with the window the user
        // is working in.
        if (m_style & kToolTipStyle)
            return MA_NOACTIVATE;
        break;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        SendThemeEvents(*this);
        break;
    case WM_DESTROY:
        // Lets the modal loop finish when the window is destroyed from outside, for instance along
        // with its owner. After a regular end it has no effect.
        End(kCancelled);
        break;
    default:
        break;
    }
    return ChildDialog::HandleMessage(message, wParam, lParam);
}

// Without a caption the system draws no frame.
void Dialog::PaintOverlay(Canvas& canvas)
{
    if (!m_parent && !(m_style & kCaptionStyle))
        canvas.FrameRoundedRect(canvas.GetBounds(), 0, Scaled(1), GetPalette().border);
}

} // namespace TesselLib
