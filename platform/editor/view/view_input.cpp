#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/commands.h"
#include "platform/editor/annotations/mouse.h"
#include "platform/editor/view/document_view.h"
#include "platform/editor/view/tools.h"

namespace editor {
namespace {

// For 96 DPI.
constexpr int kScrollLine = 40;
constexpr int kLinesPerNotch = 3;

struct ScrollKey {
    UINT key;
    int bar;
    int request;
};

constexpr ScrollKey kScrollKeys[] = {
    {VK_UP, SB_VERT, SB_LINEUP},     {VK_DOWN, SB_VERT, SB_LINEDOWN},
    {VK_PRIOR, SB_VERT, SB_PAGEUP},  {VK_NEXT, SB_VERT, SB_PAGEDOWN},
    {VK_HOME, SB_VERT, SB_TOP},      {VK_END, SB_VERT, SB_BOTTOM},
    {VK_LEFT, SB_HORZ, SB_LINELEFT}, {VK_RIGHT, SB_HORZ, SB_LINERIGHT},
};

int RequestedPosition(const SCROLLINFO& bar, int request)
{
    const int line = Scaled(kScrollLine);
    const int page = std::max(line, static_cast<int>(bar.nPage) - line);
    switch (request) {
    case SB_LINEUP:
        return bar.nPos - line;
    case SB_LINEDOWN:
        return bar.nPos + line;
    case SB_PAGEUP:
        return bar.nPos - page;
    case SB_PAGEDOWN:
        return bar.nPos + page;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return bar.nMax;
    case SB_THUMBTRACK:
        return bar.nTrackPos;
    default:
        return bar.nPos;
    }
}

} // namespace

void DocumentView::OnScrollBar(int bar, int request)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(Hwnd(), bar, &info);
    const int position = RequestedPosition(info, request);
    ScrollTo(bar == SB_VERT ? POINT{m_scroll.x, position} : POINT{position, m_scroll.y});
}

void DocumentView::OnWheel(WPARAM wParam, bool horizontal)
{
    if (GetCapture() == Hwnd() && !m_mouse->IsMoving())
        return;
    const int turn = GET_WHEEL_DELTA_WPARAM(wParam);
    const int distance = MulDiv(turn, Scaled(kScrollLine) * kLinesPerNotch, WHEEL_DELTA);
    if (horizontal)
        ScrollBy(distance, 0);
    else if (wParam & MK_CONTROL)
        StepZoom(turn > 0 ? 1 : -1);
    else if (wParam & MK_SHIFT)
        ScrollBy(-distance, 0);
    else
        ScrollBy(0, -distance);
}

bool DocumentView::OnKey(UINT virtualKey)
{
    // Nothing changes under a drag, which Escape can only cancel.
    if (GetCapture() == Hwnd()) {
        if (virtualKey == VK_ESCAPE)
            m_mouse->CancelDrag();
        return true;
    }
    if (virtualKey == VK_ESCAPE) {
        The<Tools>().ActivateHand();
        m_annotations->ClearSelection();
        return true;
    }
    if (RunAnnotationKey(*this, virtualKey)) {
        m_frame.GetRibbon().Poll();
        return true;
    }
    const auto scroll = std::ranges::find(kScrollKeys, virtualKey, &ScrollKey::key);
    if (scroll != std::end(kScrollKeys))
        OnScrollBar(scroll->bar, scroll->request);
    return scroll != std::end(kScrollKeys);
}

void DocumentView::OnPointer(UINT message, UINT keys, POINT point)
{
    const PointerEvent event{*this, PageAt(point), point, keys};
    const std::shared_ptr<Tool> tool = The<Tools>().Active();
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(Hwnd());
        SetCapture(Hwnd());
        if (m_mouse->OnLeftDown(event, message == WM_LBUTTONDBLCLK))
            tool->OnLeave();
        else
            tool->OnLeftDown(event);
        break;
    case WM_LBUTTONUP: {
        const bool endsDrag = m_mouse->OnLeftUp(event);
        // Before the tool is told, because it may open a dialog.
        ReleaseCapture();
        if (!endsDrag)
            tool->OnLeftUp(event);
        m_frame.GetRibbon().Poll();
        break;
    }
    default:
        TrackMouseLeave();
        if (m_mouse->OnMove(event))
            tool->OnLeave();
        else
            tool->OnMove(event);
    }
}

void DocumentView::OnPointerGone()
{
    if (GetCapture() == Hwnd())
        return;
    m_mouse->Leave();
    The<Tools>().Active()->OnLeave();
}

void DocumentView::OnContextMenu(LPARAM screenPoint)
{
    if (GetCapture() == Hwnd())
        return;
    POINT point = PointOf(screenPoint);
    const bool byKeyboard = point.x == -1 && point.y == -1;
    ScreenToClient(Hwnd(), &point);
    SetFocus(Hwnd());
    OnPointerGone();
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    ShowAnnotationMenu(*this, byKeyboard ? std::nullopt : std::optional(point));
}

LRESULT DocumentView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_document->IsClosed())
        return Window::OnMessage(message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SIZE:
        LayOut();
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        OnScrollBar(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        OnWheel(wParam, message == WM_MOUSEHWHEEL);
        return 0;
    case WM_KEYDOWN:
        // The frame has the shortcuts.
        return OnKey(static_cast<UINT>(wParam))
                   ? 0
                   : SendMessageW(m_frame.Hwnd(), message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        OnPointer(message, static_cast<UINT>(wParam), PointOf(lParam));
        return 0;
    case WM_MOUSELEAVE:
        OnPointerGone();
        return 0;
    case WM_CAPTURECHANGED:
        m_mouse->CancelDrag();
        return 0;
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return 0;
    case WM_TIMER:
        m_mouse->OnTimer(wParam);
        return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT)
            break;
        if (const HCURSOR cursor = The<Tools>().Active()->Cursor();
            cursor && !m_mouse->SetsCursor())
            SetCursor(cursor);
        return TRUE;
    }
    return Window::OnMessage(message, wParam, lParam);
}

} // namespace editor
