/*
 * Puts one top-level window together and keeps its list of tabs in step with what is on the
 * screen. The contents of all tabs share one area below the strip, so the front tab is simply the
 * one whose window is shown. AddTab and CloseTab change the list and go through SetFront when the
 * front tab has to change; SetFront in turn has Frames work out anew which tab is active. Window
 * messages drive the rest: a new size leads to LayOut, a timer polls the ribbon, and a request to
 * close goes to Frames, which owns the frame.
 */
#include "platform/editor/frame/frame.h"
#include "platform/editor/core/identity.h"
#include "platform/editor/frame/commands.h"
#include "platform/editor/frame/frames.h"

namespace editor {
namespace {

constexpr UINT_PTR kPollTimer = 1;
constexpr UINT kPollMilliseconds = 150;
constexpr SIZE kPreferredSize{1360, 900};
constexpr SIZE kSmallestSize{480, 360};
constexpr int kCascadeStep = 24;
constexpr int kCascadeLength = 4;

// Made at the first call and shared by all frames, so it is never destroyed. CreateIconIndirect
// copies both bitmaps, which is why they may be freed on return. A null from a missing picture is
// remembered too.
HICON EditorIcon()
{
    static const HICON icon = []() -> HICON {
        const Bitmap& picture = Icon(L"app", Scaled(32));
        if (picture.Empty())
            return nullptr;
        const GdiObject<HBITMAP> colors = ToDibSection(picture);
        const GdiObject<HBITMAP> mask(
            CreateBitmap(picture.Width(), picture.Height(), 1, 1, nullptr));
        ICONINFO info{TRUE, 0, 0, mask.get(), colors.get()};
        return CreateIconIndirect(&info);
    }();
    return icon;
}

void SendFrameEvent(FrameEventCallbacks::Callback FrameEventCallbacks::*slot)
{
    The<Frames>().events.Send(slot);
}

} // namespace

Frame::Frame(int ordinal)
{
    // A document's pixels are never mirrored, so each child chooses its own direction.
    Create({L"VelmorEditorFrame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
            LayoutStyle() | WS_EX_NOINHERITLAYOUT, nullptr, CS_HREDRAW | CS_VREDRAW});
    m_ribbonWindow = std::make_unique<RibbonWindow>(
        Hwnd(), [] { SendFrameEvent(&FrameEventCallbacks::OnCategoryChanged); });
    m_tabStrip = std::make_unique<TabStrip>(*this);
    AddEditorCommands(*this);
    SendMessageW(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(EditorIcon()));
    OnTabChanged();
    // Moving the window brings WM_SIZE, and LayOut then uses both the ribbon window and the tab
    // strip, so this has to come after they are made.
    PlaceOnScreen(ordinal);
    SetTimer(Hwnd(), kPollTimer, kPollMilliseconds, nullptr);
}

void Frame::PlaceOnScreen(int ordinal)
{
    RECT screen{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    RECT place = Centred(screen, std::min(Width(screen), Scaled(kPreferredSize.cx)),
                         std::min(Height(screen), Scaled(kPreferredSize.cy)));
    // The steps repeat after four frames: at 96 DPI, ordinals 0 to 3 are shifted by 0, 24, 48 and
    // 72 pixels, and ordinal 4 by 0 again.
    const int step = Scaled(kCascadeStep) * (ordinal % kCascadeLength);
    OffsetRect(&place, step, step);
    // Cuts off what the shift pushed out of the work area. At 96 DPI on one 1366 wide, ordinal 1
    // would reach from 27 to 1387 and ends at 1366 instead.
    Place(Intersection(place, screen));
}

// Compares addresses only. The result is an owner, so a caller can hold on to the tab while it is
// taken out of the list.
std::shared_ptr<Tab> Frame::Share(const Tab& tab) const
{
    const auto found = std::ranges::find(m_tabs, &tab, &std::shared_ptr<Tab>::get);
    return found == m_tabs.end() ? nullptr : *found;
}

void Frame::AddTab(std::shared_ptr<Tab> tab, const Tab* after)
{
    // A null or unknown `after` finds nothing, and the tab goes to the end. With tabs A and B,
    // giving A yields A, new, B.
    const auto before = std::ranges::find(m_tabs, after, &std::shared_ptr<Tab>::get);
    m_tabs.insert(before == m_tabs.end() ? before : before + 1, tab);
    // Sizes the new content before SetFront can show it.
    LayOut();
    if (!m_front)
        SetFront(std::move(tab));
    OnTabChanged();
}

void Frame::BringToFront(const Tab& tab)
{
    if (std::shared_ptr<Tab> shared = Share(tab); shared && shared != m_front)
        SetFront(std::move(shared));
}

// Must not be given the tab that is already in front: it would be shown and then hidden again as
// the previous one. Null leaves the frame without a front tab.
void Frame::SetFront(std::shared_ptr<Tab> tab)
{
    const std::shared_ptr<Tab> previous = std::exchange(m_front, std::move(tab));
    if (m_front)
        ShowWindow(m_front->Content(), SW_SHOWNA);
    if (previous)
        ShowWindow(previous->Content(), SW_HIDE);
    // Moves the focus only within the active window, so a change of tabs in a background frame
    // does not take the keyboard away. Without a tab the frame itself gets it and still serves
    // shortcuts.
    if (GetActiveWindow() == Hwnd())
        SetFocus(m_front ? m_front->Content() : Hwnd());
    OnTabChanged();
    The<Frames>().FollowActiveTab();
}

bool Frame::CloseTab(const Tab& closing, Asking asking)
{
    const std::shared_ptr<Tab> tab = Share(closing);
    if (tab && asking == Asking::Allowed && !tab->AgreesToClose())
        return false;
    // It may have been closed while the question was open.
    const auto place = std::ranges::find(m_tabs, tab);
    // Also the way out for a tab that was not in this frame to begin with, as Share then gave null
    // and the list holds none.
    if (place == m_tabs.end())
        return true;

    // The tab behind takes over, or else the one before: of A, B and C, closing B brings C
    // forward, and closing C brings B.
    const auto next = m_tabs.erase(place);
    const std::shared_ptr<Tab> neighbour =
        m_tabs.empty() ? nullptr : (next == m_tabs.end() ? m_tabs.back() : *next);
    tab->OnClosing();
    if (m_front == tab)
        SetFront(neighbour);
    LayOut();
    OnTabChanged();
    KeepWhileDispatching(tab);
    return true;
}

void Frame::OnTabChanged()
{
    const std::wstring title = m_front ? m_front->Title() + L" \u2013 " + kEditorName : kEditorName;
    SetWindowTextW(Hwnd(), title.c_str());
    m_tabStrip->Repaint();
}

void Frame::LayOut()
{
    const RECT client = ClientRect();
    const int contentTop = RibbonHeight() + TabStrip::StripHeight();
    m_ribbonWindow->Place({0, 0, client.right, RibbonHeight()});
    m_tabStrip->Place({0, RibbonHeight(), client.right, contentTop});
    ShowWindow(m_tabStrip->Hwnd(), m_tabs.empty() ? SW_HIDE : SW_SHOWNA);
    // MoveWindow sends messages at once, and their handlers may change m_tabs, so this walks a
    // copy. Hidden tabs are sized as well, so SetFront needs no layout.
    for (const auto& tab : std::vector(m_tabs)) {
        MoveWindow(tab->Content(), 0, contentTop, client.right,
                   std::max(0, Height(client) - contentTop), TRUE);
    }
}

void Frame::PaintWelcome() const
{
    const Canvas canvas(Hwnd());
    RECT area = ClientRect();
    canvas.Fill(area, colors::kChrome);
    area.top = RibbonHeight();
    // Before scaling, the picture is centred 40 above the middle of the free area and the text 20
    // below it (-40 + 60).
    RECT line = Centred(area, Width(area), Scaled(64));
    OffsetRect(&line, 0, -Scaled(40));
    canvas.Picture(Icon(L"app", Scaled(64)), line);
    OffsetRect(&line, 0, Scaled(60));
    canvas.Text(L"To begin, choose Open on the Home tab, or press Ctrl+O", line, colors::kQuietText,
                Canvas::kLineOfText | DT_CENTER);
}

LRESULT Frame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        PaintWelcome();
        return 0;
    case WM_SIZE:
        // A minimized window has an empty client area, and laying out to that would shrink all
        // contents to nothing.
        if (wParam == SIZE_MINIMIZED) {
            SendFrameEvent(&FrameEventCallbacks::OnFrameLeft);
            return 0;
        }
        LayOut();
        SendFrameEvent(&FrameEventCallbacks::OnFrameResized);
        return 0;
    case WM_MOVE:
        SendFrameEvent(&FrameEventCallbacks::OnFrameMoved);
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {Scaled(kSmallestSize.cx),
                                                                 Scaled(kSmallestSize.cy)};
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            The<Frames>().Activate(*this);
        // The default handling gives the frame the focus, which WM_SETFOCUS then passes on to the
        // front tab.
        break;
    case WM_SETFOCUS:
        if (m_front)
            SetFocus(m_front->Content());
        return 0;
    // A modal dialog disables its owner, so the ribbon is not polled behind one.
    case WM_TIMER:
        // The plug-ins answer for the active frame only.
        if (The<Frames>().Active() == this && IsWindowEnabled(Hwnd()))
            GetRibbon().Poll();
        return 0;
    case WM_KEYDOWN:
        RunShortcut(*this, static_cast<UINT>(wParam));
        return 0;
    // The system uses the low four bits of wParam itself, hence the mask. With Alt and a letter or
    // the space bar, lParam holds that character, and the default handling must have it.
    case WM_SYSCOMMAND:
        // Alt alone.
        if ((wParam & 0xFFF0) != SC_KEYMENU || lParam != 0)
            break;
        m_ribbonWindow->ToggleKeyTips();
        return 0;
    // The default handling would destroy the window at once, even if the user chose to keep a tab
    // open.
    case WM_CLOSE:
        The<Frames>().Close(*this, Asking::Allowed);
        return 0;
    }
    return Window::OnMessage(message, wParam, lParam);
}

} // namespace editor
