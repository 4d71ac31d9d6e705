/*
 * Calculates rectangles, rays and angles for dragging, without any state. Device y grows
 * downwards, so the signs in AngleBetween and Turned are arranged to make counter-clockwise
 * positive in both; change one and the other has to follow.
 */
#include "platform/editor/annotations/geometry.h"
#include "platform/editor/frame/window.h"
#include "platform/editor/view/page_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace editor {
namespace {

constexpr LONG kSmallestSide = 10;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

bool IsLeft(int corner)
{
    return corner == kDragTopLeft || corner == kDragBottomLeft;
}

bool IsTop(int corner)
{
    return corner == kDragTopLeft || corner == kDragTopRight;
}

} // namespace

POINT CornerOf(const RECT& rect, int corner)
{
    return {IsLeft(corner) ? rect.left : rect.right, IsTop(corner) ? rect.top : rect.bottom};
}

RECT WithCornerMoved(RECT rect, int corner, POINT by)
{
    // The moved side stops 10 pixels short of the fixed one: with left 100 and right 150, a move
    // by 60 gives 140, not 160.
    if (IsLeft(corner))
        rect.left = std::min(rect.left + by.x, rect.right - kSmallestSide);
    else
        rect.right = std::max(rect.right + by.x, rect.left + kSmallestSide);
    if (IsTop(corner))
        rect.top = std::min(rect.top + by.y, rect.bottom - kSmallestSide);
    else
        rect.bottom = std::max(rect.bottom + by.y, rect.top + kSmallestSide);
    return rect;
}

RECT KeptInside(RECT rect, const RECT& bounds)
{
    // The outer max lets left and top win. Within 0 to 100, 90 to 120 becomes 70 to 100, while the
    // oversized 10 to 150 becomes 0 to 140.
    OffsetRect(&rect, std::max(bounds.left - rect.left, std::min(0L, bounds.right - rect.right)),
               std::max(bounds.top - rect.top, std::min(0L, bounds.bottom - rect.bottom)));
    return rect;
}

POINT PointOnRay(const RECT& rect, HostFloatPoint direction, int beyond)
{
    const double angle = std::atan2(direction.y, direction.x);
    const double x = std::cos(angle);
    const double y = std::sin(angle);
    // Chooses the side through which the ray leaves: for 200 by 100, straight right gives 100 and
    // straight up 50. The 1e-9 prevents a division by zero when the height and y are both 0.
    const double toEdge = std::abs(x) * Height(rect) > std::abs(y) * Width(rect)
                              ? Width(rect) / std::abs(2 * x)
                              : Height(rect) / std::max(std::abs(2 * y), 1e-9);
    const POINT middle = MiddleOf(rect);
    return {middle.x + ToPixel(x * (toEdge + beyond)), middle.y + ToPixel(y * (toEdge + beyond))};
}

int AngleBetween(POINT centre, POINT from, POINT to, int step)
{
    const double radians = std::atan2(from.y - centre.y, from.x - centre.x) -
                           std::atan2(to.y - centre.y, to.x - centre.x);
    // Adding 360 first keeps the remainder from being negative. From straight up to straight left
    // the difference is -270, which becomes 90.
    const int degrees = (static_cast<int>(std::lround(radians / kRadiansPerDegree)) + 360) % 360;
    // 200 becomes -160, and with a step of 15 that gives -150.
    return (degrees > 180 ? degrees - 360 : degrees) / step * step;
}

POINT Turned(POINT point, POINT centre, int degrees)
{
    const double sine = std::sin(degrees * kRadiansPerDegree);
    const double cosine = std::cos(degrees * kRadiansPerDegree);
    const double x = point.x - centre.x;
    const double y = point.y - centre.y;
    return {centre.x + ToPixel(x * cosine + y * sine), centre.y + ToPixel(y * cosine - x * sine)};
}

} // namespace editor
