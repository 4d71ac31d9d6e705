/*
 * Computes where pages lie in a scrolling column, how large they appear and which zoom step comes
 * next, all without touching a window.
 */
#include "platform/editor/view/page_layout.h"

#include <algorithm>
#include <cmath>

namespace editor {
namespace {

constexpr double kFarthestPixel = 1 << 28;
constexpr double kZoomSteps[] = {kSmallestZoom, 0.25, 0.5, 0.75, 1,           1.25,
                                 1.5,           2,    3,   4,    kLargestZoom};

} // namespace

size_t PageLayout::PageNear(int y) const
{
    // With tops at 16 and 832, a y of 831 gives page 0 and 832 gives page 1. A y of 5 lies above
    // them all and gives 0.
    const auto below = std::ranges::upper_bound(pages, LONG{y}, {}, &RECT::top);
    return below == pages.begin() ? 0 : static_cast<size_t>(below - pages.begin() - 1);
}

PageLayout LayOutPages(std::span<const SIZE> sizes, int viewWidth, int gap)
{
    PageLayout layout{{}, {viewWidth, gap}};
    // The full width must be known before the first page can be centred.
    for (const SIZE size : sizes)
        layout.extent.cx = std::max(layout.extent.cx, size.cx + 2 * gap);
    for (const SIZE size : sizes) {
        const LONG left = (layout.extent.cx - size.cx) / 2;
        const LONG top = layout.extent.cy;
        layout.pages.push_back({left, top, left + size.cx, top + size.cy});
        // ToPixel caps the running height, so a very long document cannot overflow the next sum.
        layout.extent.cy = ToPixel(top + size.cy + gap);
    }
    return layout;
}

LONG ToPixel(double coordinate)
{
    // Tested first, because std::clamp would let a NaN through to lround.
    return std::isnan(coordinate)
               ? 0
               : std::lround(std::clamp(coordinate, -kFarthestPixel, kFarthestPixel));
}

SIZE DisplayedSize(const PageGeometry& page, double pixelsPerPoint, int quarterTurns)
{
    const LONG width = std::max(1L, ToPixel(page.Width() * pixelsPerPoint));
    const LONG height = std::max(1L, ToPixel(page.Height() * pixelsPerPoint));
    return quarterTurns % 2 ? SIZE{height, width} : SIZE{width, height};
}

double NextZoom(double zoom, int direction)
{
    // From 1.1 the steps are 1.25 and 1. From exactly 1 they are 1.25 and 0.75, as neither search
    // returns the value itself.
    const auto next = direction > 0 ? std::ranges::upper_bound(kZoomSteps, zoom)
                                    : std::ranges::lower_bound(kZoomSteps, zoom);
    if (direction > 0)
        return next == std::end(kZoomSteps) ? kLargestZoom : *next;
    return next == std::begin(kZoomSteps) ? kSmallestZoom : next[-1];
}

} // namespace editor
