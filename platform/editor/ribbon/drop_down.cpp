/*
 * Shows a gallery's rows and entries in a popup that holds the mouse capture while it is open, so
 * clicks beyond its edge reach it too. The base class finds hovered and clicked parts through
 * Layout(), which is worked out anew from the first row in view. A choice, a click outside and a
 * lost capture all end in Hide().
 */
#include "platform/editor/ribbon/drop_down.h"

namespace editor {
namespace {

// Further rows are reached with the wheel.
constexpr int kMostRows = 8;

} // namespace

DropDown::DropDown(RibbonElement& element, HWND ribbonWindow, RECT box)
    : PartsWindow({L"VelmorEditorDropDown", WS_POPUP,
                   WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | LayoutStyle(), ribbonWindow,
                   CS_DROPSHADOW}),
      m_element(element), m_rowCount(std::min(element.gallery->RowCount(), kMostRows))
{
    MapWindowPoints(ribbonWindow, nullptr, reinterpret_cast<POINT*>(&box), 2);
    const SIZE size = LayOutDropDown(element, 0, m_rowCount).size;
    // With a layout style set, the box's right edge stays fixed and the window extends to the left
    // of it.
    const int left = LayoutStyle() ? box.right - size.cx : box.left;
    Place({left, box.top, left + size.cx, box.top + size.cy});
    ShowWindow(Hwnd(), SW_SHOWNA);
    SetCapture(Hwnd());
}

RibbonLayout DropDown::Layout() const
{
    return LayOutDropDown(m_element, m_firstRow, m_rowCount);
}

void DropDown::Hide()
{
    // ReleaseCapture() below sends WM_CAPTURECHANGED, which calls this method again. The window is
    // hidden by then, so the second call ends here.
    if (!IsWindowVisible(Hwnd()))
        return;
    Hover({});
    ShowWindow(Hwnd(), SW_HIDE);
    // The frame passes the focus on from the ribbon to its front tab.
    const HWND frame = GetWindow(Hwnd(), GW_OWNER);
    if (GetActiveWindow() == frame)
        SetFocus(frame);
    if (GetCapture() == Hwnd())
        ReleaseCapture();
}

void DropDown::Paint(const Canvas& canvas) const
{
    canvas.Fill(ClientRect(), colors::kDisabledText);
    canvas.Fill(Inflated(ClientRect(), -Scaled(1)), colors::kSurface);
    PaintParts(canvas, m_element.ribbon, Layout(), Hovered());
}

void DropDown::OnClick(const RibbonPart& part)
{
    if (!part.IsEnabled())
        return;
    // Hidden first, so that the capture is gone before the command runs, which may dispatch
    // messages.
    Hide();
    if (part.kind == RibbonPart::Kind::GalleryItem)
        part.element->Execute(part.position);
    else
        part.element->Execute();
}

LRESULT DropDown::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const RECT client = ClientRect();
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (!PtInRect(&client, PointOf(lParam)))
            Hide();
        break;
    case WM_CAPTURECHANGED:
        Hide();
        break;
    case WM_MOUSEWHEEL:
        // One row for each message, whatever the distance. With 12 rows and 8 in view, the first
        // row stays between 0 and 4.
        m_firstRow = std::clamp(m_firstRow + (GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? 1 : -1), 0,
                                std::max(m_element.gallery->RowCount() - m_rowCount, 0));
        Repaint();
        return 0;
    }
    return PartsWindow::OnMessage(message, wParam, lParam);
}

} // namespace editor
