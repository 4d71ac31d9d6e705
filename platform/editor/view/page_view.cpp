/*
 * Draws one page and converts between its coordinates and the window's pixels. The conversions
 * start from DeviceRect, the page's place in the layout less the scroll position, so their results
 * hold only until the view moves. Paint copies from a kept bitmap and calls Render only when that
 * bitmap does not cover what is wanted.
 */
#include "platform/editor/view/page_view.h"
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/pdf/render.h"
#include "platform/editor/view/document_view.h"

namespace editor {
namespace {

// At four bytes a pixel this is 48 MB. A page of 612 by 792 points at 96 DPI has 3.4 million
// pixels at zoom 2 and is kept whole, but 31 million at zoom 6 and is kept in part.
constexpr int64_t kMostPixelsForWholePage = 12'000'000;
constexpr int kPixelsBeyondView = 512;

HostFloatPoint ToFloat(LONG x, LONG y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Hands GDI only the rows that are wanted, which keeps a small repaint cheap.
void CopyPart(const Bitmap& source, const RECT& part, HDC dc, POINT to)
{
    // The header describes just the strip of wanted rows, which is why the source starts at row 0
    // while the column still starts at part.left.
    const BITMAPINFO info = DibInfo(source.Width(), Height(part));
    StretchDIBits(dc, to.x, to.y, Width(part), Height(part), part.left, 0, Width(part),
                  Height(part), source.Row(part.top), &info, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace

PageView::PageView(DocumentView& view, int index)
    : m_view(view), m_index(index), m_page(view.GetDocument().Pdf(), index),
      m_geometry(m_page.Geometry())
{
}

void PageView::EndHandles()
{
    m_viewLoan = {};
    m_viewPageLoan = {};
    m_pageLoan = {};
}

RECT PageView::DeviceRect() const
{
    const POINT scroll = m_view.ScrollPosition();
    return Moved(m_view.Layout().pages[static_cast<size_t>(m_index)], -scroll.x, -scroll.y);
}

HostMatrix PageView::PageToDevice() const
{
    const RECT rect = DeviceRect();
    return m_geometry.DisplayMatrix(rect.left, rect.top, Width(rect), Height(rect),
                                    m_view.Rotation());
}

POINT PageView::ToDevice(HostFloatPoint point) const
{
    const HostFloatPoint device = Transform(PageToDevice(), point);
    return {ToPixel(device.x), ToPixel(device.y)};
}

RECT PageView::ToDevice(const HostFloatRect& rect) const
{
    const POINT a = ToDevice(HostFloatPoint{rect.left, rect.bottom});
    const POINT b = ToDevice(HostFloatPoint{rect.right, rect.top});
    // Page coordinates grow upwards and the view may be turned, so either corner can end up on
    // either side.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

HostFloatPoint PageView::ToPage(POINT point) const
{
    return Transform(Invert(PageToDevice()), ToFloat(point.x, point.y));
}

HostFloatRect PageView::ToPage(const RECT& rect) const
{
    const HostFloatPoint a = ToPage(POINT{rect.left, rect.top});
    const HostFloatPoint b = ToPage(POINT{rect.right, rect.bottom});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

void PageView::Invalidate(const HostFloatRect& rect) const
{
    // The extra pixel covers edges that rounding would otherwise cut off.
    m_view.Repaint(Inflated(ToDevice(rect), 1));
}

void PageView::RenderAgain()
{
    DropPixels();
    Invalidate(m_geometry.box);
}

void PageView::Render()
{
    ++m_renders;
    const RECT page = DeviceRect();
    // Widened before multiplying, as a page at high zoom could overflow an int.
    const bool whole = int64_t{Width(page)} * Height(page) <= kMostPixelsForWholePage;
    const RECT area =
        whole ? page : Intersection(page, Inflated(m_view.ClientRect(), kPixelsBeyondView));
    // Measured from the page's corner, so the pixels stay good while the page scrolls.
    m_keptArea = Moved(area, -page.left, -page.top);
    m_kept = Bitmap(Width(area), Height(area), kBitmapRgb32, kArgbWhite);
    // Scaled for the whole page but shifted so that the kept area starts at the bitmap's corner:
    // if that area begins 2000 pixels down, the page begins at -2000.
    const HostMatrix toPixels = m_geometry.DisplayMatrix(
        -m_keptArea.left, -m_keptArea.top, Width(page), Height(page), m_view.Rotation());
    const auto hasNoHandler = [this](pdf_obj* listed) {
        return !m_view.GetAnnotations().Has(*this, listed);
    };
    try {
        DrawPage(m_page, m_kept, toPixels, hasNoHandler);
    } catch (const EngineError& error) {
        // What could be drawn is kept, and the other pages are still shown.
        TraceFailure(error);
    }
}

void PageView::Paint(HDC dc, const RECT& area)
{
    const RECT page = DeviceRect();
    const RECT shown = Intersection(page, area);
    // Leaving here keeps pages outside the area from being rendered for nothing.
    if (IsRectEmpty(&shown))
        return;
    const RECT wanted = Moved(shown, -page.left, -page.top);
    const RECT available = Intersection(wanted, m_keptArea);
    // A partial overlap is not enough, since the copy below needs every wanted pixel. The margin
    // around the view lets a large page scroll up to 512 pixels before it is drawn again.
    if (m_kept.Empty() || !EqualRect(&available, &wanted))
        Render();
    // Uses m_keptArea afresh, as Render may just have moved it.
    CopyPart(m_kept, Moved(wanted, -m_keptArea.left, -m_keptArea.top), dc, {shown.left, shown.top});
}

} // namespace editor
