// Points, sizes, rectangles and regions, all in device pixels.

#pragma once

#include <windows.h>

#include "platform/toolkit/api.h"

namespace TesselLib {

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

// The right and bottom edges lie outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect From(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
    RECT ToRECT() const { return {left, top, right, bottom}; }

    // Negative when the edges are crossed; nothing here reorders them.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Size GetSize() const { return {Width(), Height()}; }
    Point TopLeft() const { return {left, top}; }
    // Halves are cut off: left 10 and width 5 give x = 12.
    Point Center() const { return {left + Width() / 2, top + Height() / 2}; }
    // Each side moves, so the width shrinks by twice dx. There is no lower limit: a width of 10
    // deflated by 6 becomes -2.
    Rect Deflated(int dx, int dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }

    bool Contains(Point point) const
    {
        // Of two rectangles that share an edge only one contains a point on it, and an empty
        // rectangle contains none.
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    bool operator==(const Rect&) const = default;
};

} // namespace TesselLib
