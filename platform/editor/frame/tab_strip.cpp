/*
 * Draws a frame's tabs side by side in equal widths and turns clicks on them into calls to the
 * frame. It holds no list of its own: painting and hit-testing both take the frame's current tabs
 * and the rectangles from TabRect and CloseBoxRect, so what is drawn is also what is hit. Its only
 * state is the part under the pointer and the part last pressed, both kept by index. The frame
 * decides the strip's place and visibility and has it repainted when a tab changes.
 */
#include "platform/editor/frame/tab_strip.h"
#include "platform/editor/frame/frame.h"

namespace editor {
namespace {

// For 96 DPI.
constexpr int kTabWidth = 220;
constexpr int kStatusWidth = 190;

} // namespace

TabStrip::TabStrip(Frame& frame) : m_frame(frame)
{
    // Made without WS_VISIBLE; the frame's LayOut shows it once there are tabs.
    Create({L"VelmorEditorTabs", WS_CHILD, LayoutStyle(), frame.Hwnd(), CS_HREDRAW});
}

RECT TabStrip::TabRect(size_t index) const
{
    const RECT client = ClientRect();
    const int room = std::max(0, Width(client) - Scaled(kStatusWidth));
    // Needs at least one tab, as it divides by their number. At 96 DPI a strip 1360 wide leaves
    // room for 1170: four tabs get the full 220 each, ten get 117, and the third of those starts
    // at 234.
    const int width = std::min(Scaled(kTabWidth), room / static_cast<int>(m_frame.Tabs().size()));
    const int left = width * static_cast<int>(index);
    return {left, 0, left + width, client.bottom - Scaled(1)};
}

RECT TabStrip::CloseBoxRect(size_t index) const
{
    RECT end = TabRect(index);
    // At 96 DPI a tab from 0 to 220 has its box from 194 to 214, centred in the last 32 pixels.
    end.left = end.right - Scaled(32);
    return Centred(end, Scaled(20), Scaled(20));
}

std::optional<TabStrip::Hit> TabStrip::HitAt(POINT point) const
{
    for (size_t i = 0; i < m_frame.Tabs().size(); ++i) {
        const RECT tab = TabRect(i);
        const RECT closeBox = CloseBoxRect(i);
        // PtInRect leaves out the right and bottom edges, so a point between two neighbours
        // belongs to just one. Past the last tab there is no hit.
        if (PtInRect(&tab, point))
            return Hit{i, PtInRect(&closeBox, point) != FALSE};
    }
    return {};
}

void TabStrip::Hover(std::optional<Hit> hit)
{
    // The pointer sends many moves within one part; only a change of part repaints.
    if (std::exchange(m_hovered, hit) != hit)
        Repaint();
}

void TabStrip::Paint() const
{
    const Canvas canvas(Hwnd());
    const RECT client = ClientRect();
    canvas.Fill(client, colors::kLine);
    // Stops one scaled pixel short, which leaves a line along the bottom in the colour filled
    // before.
    canvas.Fill({0, 0, client.right, client.bottom - Scaled(1)}, colors::kChrome);

    for (size_t i = 0; i < m_frame.Tabs().size(); ++i) {
        const Tab& tab = *m_frame.Tabs()[i];
        const RECT rect = TabRect(i);
        const RECT closeBox = CloseBoxRect(i);
        const bool front = &tab == m_frame.FrontTab().get();
        if (front) {
            canvas.Fill(rect, colors::kSurface);
            // Starts a pixel above the tab's bottom and runs through the line below, so at 96 DPI
            // the accent is two pixels thick and breaks that line under the front tab.
            canvas.Fill({rect.left, rect.bottom - Scaled(1), rect.right, client.bottom},
                        colors::Accent());
            canvas.Text(
                tab.Status(),
                {client.right - Scaled(kStatusWidth), 0, client.right - Scaled(14), rect.bottom},
                colors::kQuietText, Canvas::kLineOfText | DT_RIGHT);
        } else if (m_hovered && m_hovered->index == i) {
            canvas.Fill(rect, colors::kHover);
        }
        canvas.Fill({rect.right - Scaled(1), rect.top, rect.right, rect.bottom}, colors::kLine);
        canvas.Text(tab.Title(), {rect.left + Scaled(14), rect.top, closeBox.left, rect.bottom},
                    front ? colors::kText : colors::kQuietText);
        if (m_hovered == Hit{i, true})
            canvas.FillRounded(closeBox, colors::kLine);
        canvas.Mark(Glyph::Cross, closeBox, colors::kQuietText);
    }
}

LRESULT TabStrip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_MOUSEMOVE:
        // Windows drops the request once it has sent WM_MOUSELEAVE, so it is renewed with the
        // moves.
        TrackMouseLeave();
        Hover(HitAt(PointOf(lParam)));
        return 0;
    case WM_MOUSELEAVE:
        Hover({});
        return 0;
    // A tab comes to the front on the press, but closes only on the release.
    case WM_LBUTTONDOWN:
        m_pressed = HitAt(PointOf(lParam));
        if (m_pressed && !m_pressed->onCloseBox)
            m_frame.BringToFront(*m_frame.Tabs()[m_pressed->index]);
        return 0;
    case WM_LBUTTONUP:
        // Closes only if press and release fall on the same close box, so sliding off it calls the
        // closing off. The exchange forgets the press whatever the outcome.
        if (const auto hit = HitAt(PointOf(lParam));
            std::exchange(m_pressed, {}) == hit && hit && hit->onCloseBox)
            m_frame.CloseTab(*m_frame.Tabs()[hit->index], Asking::Allowed);
        return 0;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

} // namespace editor
