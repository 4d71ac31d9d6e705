#include "plugin/base/resize_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr LONG kSmallestSide = 10;

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

RECT Normalized(const RECT& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
            std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

// Outward for a pointer at or below the corner, inward for one above it.
POINT CornerOnDiagonal(POINT corner, SIZE size, POINT pointer)
{
    const float distance = std::hypot(static_cast<float>(pointer.x - corner.x),
                                      static_cast<float>(pointer.y - corner.y));
    if (distance <= 1)
        return pointer;
    const double diagonal = std::hypot(size.cx, size.cy);
    const double reach = pointer.y < corner.y ? -distance : distance;
    return {corner.x + static_cast<LONG>(reach * size.cx / diagonal),
            corner.y + static_cast<LONG>(reach * std::abs(size.cy) / diagonal)};
}

RECT CutAtPageEdge(RECT rect, SIZE proportions, const RECT& page, bool atLeft)
{
    if (atLeft) {
        rect.left = page.left;
        rect.top = rect.bottom - static_cast<LONG>(LONGLONG{rect.right - page.left} *
                                                   proportions.cy / proportions.cx);
    } else {
        rect.top = page.top;
        rect.left = rect.right - static_cast<LONG>(LONGLONG{rect.bottom - page.top} *
                                                   proportions.cx / proportions.cy);
    }
    return rect;
}

} // namespace

RECT ResizeRectByHandle(const RECT& page, const RECT& start, POINT pointer, const RECT& current)
{
    const SIZE size{start.right - start.left, start.bottom - start.top};
    if (size.cx == 0 || size.cy == 0)
        return current;
    const POINT corner = CornerOnDiagonal({start.right, start.bottom}, size, pointer);
    RECT next = current;
    if (corner.x >= current.left + kSmallestSide && corner.y >= current.top + kSmallestSide)
        next = {current.left, current.top, corner.x, corner.y};
    if (!Contains(page, next))
        next = CutAtPageEdge(next, size, page, start.left < page.left);
    const bool leavesPage = Contains(page, current) && !Contains(page, next);
    return Normalized(leavesPage ? current : next);
}
