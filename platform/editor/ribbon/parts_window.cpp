/*
 * Turns mouse messages into hovers, tips and clicks on the parts that the derived class lays out.
 * The layout is made anew for each message, so parts are kept as copies and compared with
 * IsSame().
 */
#include "platform/editor/ribbon/parts_window.h"

namespace editor {

PartsWindow::PartsWindow(const Creation& creation)
{
    Create(creation);
    m_tooltip.emplace(Hwnd());
}

void PartsWindow::Hover(const std::optional<RibbonPart>& part)
{
    // Nothing to do when the same part is still hovered, or there was none and still is none.
    if (part && m_hovered ? part->IsSame(*m_hovered) : !part && !m_hovered)
        return;
    m_hovered = part;
    Repaint();
    if (!part)
        return m_tooltip->Withdraw();
    const auto [title, description] = TipOf(*part);
    m_tooltip->Offer(part->rect, title, description);
}

LRESULT PartsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint(Canvas(Hwnd()));
        return 0;
    case WM_MOUSEMOVE:
        TrackMouseLeave();
        Hover(Layout().PartAt(PointOf(lParam)));
        return 0;
    case WM_MOUSELEAVE:
        Hover({});
        return 0;
    case WM_LBUTTONDOWN:
        m_pressed = Layout().PartAt(PointOf(lParam));
        return 0;
    case WM_LBUTTONUP: {
        // Forgets the press even when the button comes up elsewhere, so it can't pair with a later
        // release.
        const auto pressed = std::exchange(m_pressed, {});
        const auto part = Layout().PartAt(PointOf(lParam));
        if (pressed && part && part->IsSame(*pressed)) {
            Hover({});
            // The click may run a command that closes the frame, so no member is used after it.
            OnClick(*part);
        }
        return 0;
    }
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

} // namespace editor
