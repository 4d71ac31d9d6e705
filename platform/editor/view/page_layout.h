// The geometry of a column of pages, as plain values in pixels.

#pragma once

#include "platform/editor/pdf/geometry.h"

#include <windows.h>

#include <span>
#include <vector>

namespace editor {

struct PageLayout {
    // The page that begins last above `y`; the first one when none does.
    size_t PageNear(int y) const;

    // From the top-left corner of all that can be scrolled to.
    std::vector<RECT> pages;
    SIZE extent{};
};

// Each page is centred on the widest of them, or on the view when that is wider still.
PageLayout LayOutPages(std::span<const SIZE> sizes, int viewWidth, int gap);

// The nearest pixel, kept far enough from the ends of its type that a few can be added up.
LONG ToPixel(double coordinate);

SIZE DisplayedSize(const PageGeometry& page, double pixelsPerPoint, int quarterTurns);

inline constexpr double kSmallestZoom = 0.1;
inline constexpr double kLargestZoom = 6;

// The next of the usual zoom factors above (`direction` 1) or below (-1).
double NextZoom(double zoom, int direction);

} // namespace editor
