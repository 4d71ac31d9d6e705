#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/grips.h"
#include "platform/editor/annotations/mouse.h"
#include "platform/editor/view/document_view.h"
#include "platform/editor/view/tools.h"

namespace editor {
namespace {

constexpr size_t kMostKeptBytes = 256 << 20;
constexpr COLORREF kPageEdge = RGB(0xC2, 0xC1, 0xC9);

} // namespace

void DocumentView::Paint()
{
    const PaintScope paint(Hwnd());
    const RECT& area = paint.Area();
    const RECT client = ClientRect();
    if (!m_buffer || m_buffer->size.cx != client.right || m_buffer->size.cy != client.bottom)
        m_buffer.emplace(SIZE{client.right, client.bottom});

    const HDC dc = m_buffer->dc.get();
    SelectClipRgn(dc, nullptr);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    PaintPages(dc, area);
    PaintAnnotations(dc, area);
    The<Tools>().Active()->Paint(*this, dc);
    BitBlt(paint.Dc(), area.left, area.top, Width(area), Height(area), dc, area.left, area.top,
           SRCCOPY);
    DropDistantPixels();
}

void DocumentView::PaintPages(HDC dc, const RECT& area)
{
    FillSolid(dc, area, colors::kDesk);
    const int edge = Scaled(1);
    const size_t last = m_layout.PageNear(m_scroll.y + area.bottom + edge);
    for (size_t i = m_layout.PageNear(m_scroll.y + area.top); i <= last; ++i) {
        PageView& page = *m_pages[i];
        FillSolid(dc, Intersection(Inflated(page.DeviceRect(), edge), area), kPageEdge);
        page.Paint(dc, area);
    }
}

// After all the pages, as a frame or a grip may reach over the next one.
void DocumentView::PaintAnnotations(HDC dc, const RECT& area) const
{
    const size_t last = m_layout.PageNear(m_scroll.y + area.bottom + GripReach());
    for (size_t i = m_layout.PageNear(m_scroll.y + area.top - GripReach()); i <= last; ++i)
        m_annotations->Paint(*m_pages[i], dc, area);
    m_mouse->Paint(dc);
    m_feedback->Paint(dc);
}

// The pages in view are always kept, and those around them as far as the memory allows.
void DocumentView::DropDistantPixels() const
{
    const auto first = static_cast<int>(m_layout.PageNear(m_scroll.y));
    const auto last = static_cast<int>(m_layout.PageNear(m_scroll.y + ClientRect().bottom));
    size_t bytes = 0;
    for (int distance = 1; distance < PageCount(); ++distance) {
        for (const int index : {first - distance, last + distance}) {
            if (index < 0 || index >= PageCount())
                continue;
            bytes += Page(index).KeptBytes();
            if (bytes > kMostKeptBytes)
                Page(index).DropPixels();
        }
    }
}

} // namespace editor
