#include "platform/toolkit/draw_element.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/toolkit/internal/canvas.h"
#include "platform/toolkit/internal/style.h"

namespace TesselLib {
namespace {

constexpr double kLineWidth = 4;

} // namespace

DrawElement::DrawElement(BaseGUIObject& parent)
{
    CreateChildWindow(parent, WC_STATICW, SS_OWNERDRAW | SS_NOTIFY);
}

void DrawElement::SetBorder(bool border)
{
    m_border = border;
    Invalidate();
}

void DrawElement::SetLineColor(RGBColor color)
{
    m_lineColor = color;
}

LRESULT DrawElement::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = BaseGUIObject::HandleMessage(message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(GetPlatformWindow());
        m_stroke.clear();
        ExtendStroke(lParam);
        break;
    case WM_MOUSEMOVE:
        if (!m_stroke.empty() && (wParam & MK_LBUTTON))
            ExtendStroke(lParam);
        break;
    case WM_LBUTTONUP:
        ReleaseCapture();
        [[fallthrough]];
    case WM_CAPTURECHANGED:
        m_stroke.clear();
        Invalidate();
        break;
    default:
        break;
    }
    return result;
}

void DrawElement::ExtendStroke(LPARAM position)
{
    const Point point{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    m_stroke.push_back(ClientToPaint({point.x, point.y, point.x, point.y}).TopLeft());
    Invalidate();
}

void DrawElement::PaintOverlay(Canvas& canvas)
{
    canvas.StrokePolyline(m_stroke, kLineWidth, m_lineColor);
    if (m_border)
        canvas.FrameRoundedRect(canvas.GetBounds(), 0, Scaled(1), GetPalette().border);
}

} // namespace TesselLib
