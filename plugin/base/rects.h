// Device rectangles and points as plain values. A rectangle holds its left and top edges, and not
// its right and bottom ones.

#pragma once

#include <windows.h>

#include <algorithm>

constexpr bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}

constexpr bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

constexpr LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

constexpr LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

constexpr bool IsEmpty(const RECT& rect)
{
    return Width(rect) <= 0 || Height(rect) <= 0;
}

constexpr bool Contains(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

// Whichever way round the corners lie.
constexpr RECT RectBetween(POINT a, POINT b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

constexpr RECT Inflated(const RECT& rect, LONG x, LONG y)
{
    return {rect.left - x, rect.top - y, rect.right + x, rect.bottom + y};
}

constexpr RECT Inflated(const RECT& rect, LONG margin)
{
    return Inflated(rect, margin, margin);
}

// An empty rectangle adds nothing.
constexpr RECT Union(const RECT& a, const RECT& b)
{
    if (IsEmpty(a) || IsEmpty(b))
        return IsEmpty(a) ? b : a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The nearest point inside the rectangle or on any of its edges.
constexpr POINT ClampedInto(const RECT& rect, POINT point)
{
    return {std::max(rect.left, std::min(point.x, rect.right)),
            std::max(rect.top, std::min(point.y, rect.bottom))};
}
