/*
 * Computes how an annotation's rectangle is turned and resized, without keeping any state. Page
 * rectangles have y growing upwards, while the pixel rectangles used for dragging have it growing
 * downwards. UnrotatedBox recovers the upright box from the bounds of a turned one, and
 * RotationHandlePoint places the handle from that box. In a resize, HitTestCornerZones finds the
 * corner, CornersOf pairs it with the opposite one, and ResizeFromCorner is given that pair, the
 * starting rectangle and the previous result at each move. RotationDelta turns a drag of the
 * handle into degrees.
 */
#include "signing/annot_geometry.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415925f;

// How far a corner's zone reaches before and after the corner, in pixels; it is not centred.
constexpr LONG kZoneBefore = 8;
// A corner at x = 100 has a zone from 92 to 110.
constexpr LONG kZoneAfter = 10;
// A resize never brings the dragged corner nearer than this to the sides that stay.
constexpr LONG kSmallestSide = 10;

// Touching the page's edge counts as inside. Both rectangles need left <= right and top <= bottom,
// so callers normalize first.
bool LiesInside(const RECT& rect, const RECT& page)
{
    return rect.left >= page.left && rect.right <= page.right && rect.top >= page.top &&
           rect.bottom <= page.bottom;
}

RECT Normalized(const RECT& rect)
{
    return {std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
            std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)};
}

HostFloatRect BoundsOf(const std::array<HostFloatPoint, 4>& points)
{
    // Starts from the first point, not from zero, so that bounds far from the origin are not
    // stretched to it.
    HostFloatRect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const HostFloatPoint& point : points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.bottom = std::min(bounds.bottom, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.top = std::max(bounds.top, point.y);
    }
    return bounds;
}

// Where the corners of a box turned by `degrees` (-179 to 179, no quarter turn) touch the edges of
// its bounding rectangle `r`. `halfWidth` and `halfHeight` give the box's proportions.
std::array<HostFloatPoint, 4> TouchingCorners(const HostFloatRect& r, int degrees, float halfWidth,
                                              float halfHeight)
{
    const float theta = static_cast<float>(std::abs(degrees) * 3.1415926 / 180);
    // The angles between the box's diagonal and its horizontal and vertical sides. They add up to
    // 90 degrees, and a turned corner lies at theta plus or minus one of them. Each branch lists
    // the upright box's top right corner first, then its bottom right one, then their opposites.
    const float alpha = std::atan(halfHeight / halfWidth);
    const float beta = std::atan(halfWidth / halfHeight);
    const HostFloatPoint c = CenterOf(r);
    if (degrees > 0 && degrees < 90) {
        // For a box with half sides 20 and 10 turned by 30 degrees, the bounds have half sides
        // 22.32 and 18.66. Then t1 is tan(33.43°) = 0.66, so the top edge is touched 12.32 to the
        // right of the centre. Turning (12.32, 18.66) back by 30 degrees gives (20, 10), the
        // upright corner.
        const float t1 = std::tan(beta - theta), t2 = std::tan(theta - alpha);
        return {{{c.x + (r.top - c.y) * t1, r.top},
                 {r.right, c.y + (r.right - c.x) * t2},
                 {c.x - (c.y - r.bottom) * t1, r.bottom},
                 {r.left, c.y - (c.x - r.left) * t2}}};
    }
    if (degrees > 90) {
        const float t1 = std::tan(kPi - theta - alpha), t2 = std::tan(beta + theta - kPi);
        return {{{r.left, c.y + (c.x - r.left) * t1},
                 {c.x - (r.top - c.y) * t2, r.top},
                 {r.right, c.y - (r.right - c.x) * t1},
                 {c.x + (c.y - r.bottom) * t2, r.bottom}}};
    }
    if (degrees < 0 && degrees > -90) {
        const float t1 = std::tan(theta - alpha), t2 = std::tan(theta - beta);
        return {{{r.right, c.y - (r.right - c.x) * t1},
                 {c.x - (c.y - r.bottom) * t2, r.bottom},
                 {r.left, c.y + (c.x - r.left) * t1},
                 {c.x + (r.top - c.y) * t2, r.top}}};
    }
    // What remains is -179 to -91. The quarter turns never get here, because UnrotatedBox handles
    // them with the rectangle's own corners.
    const float t1 = std::tan(theta - alpha - kPi / 2), t2 = std::tan(theta - beta - kPi / 2);
    return {{{c.x - (c.y - r.bottom) * t1, r.bottom},
             {r.left, c.y + (c.x - r.left) * t2},
             {c.x + (r.top - c.y) * t1, r.top},
             {r.right, c.y - (r.right - c.x) * t2}}};
}

double AngleAbout(POINT center, POINT point)
{
    // A point straight above gets three quarters of a turn where atan2 would give minus one
    // quarter. RotationDelta removes whole turns, so both mean the same.
    if (point.x == center.x)
        return point.y > center.y ? 1.570796251296997 : 4.71238899230957;
    return std::atan2(static_cast<double>(point.y - center.y),
                      static_cast<double>(point.x - center.x));
}

// Moves the dragged corner along the diagonal through the anchor by the pointer's distance from
// where the corner was pressed: outward above a top corner or below a bottom one, else inward.
POINT CornerAfterPointer(Corner corner, const CornerPair& pressed, POINT pointer)
{
    const float dx = static_cast<float>(pointer.x - pressed.dragged.x);
    const float dy = static_cast<float>(pointer.y - pressed.dragged.y);
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Within a pixel of the press the pointer itself is the new corner, and no direction is worked
    // out.
    if (distance <= 1)
        return pointer;
    const float width = static_cast<float>(pressed.dragged.x - pressed.anchor.x);
    const float height = static_cast<float>(pressed.dragged.y - pressed.anchor.y);
    // The width is signed, so for a left corner this angle is beyond 90 degrees and its cosine
    // negative. ResizeFromCorner has ruled out an empty starting rectangle.
    double phi = std::acos(width / std::sqrt(width * width + height * height));
    const bool upwards = pointer.y - pressed.dragged.y < 0;
    if (upwards)
        phi = -phi;
    const LONG along = static_cast<LONG>(static_cast<float>(std::cos(phi)) * distance);
    const LONG down = static_cast<LONG>(static_cast<float>(std::sin(phi)) * distance);
    const bool topCorner = corner == Corner::TopLeft || corner == Corner::TopRight;
    // With the bottom right corner pressed at (100, 100) and the anchor at (0, 0), a pointer at
    // (130, 140) is 50 away and gives (135, 135). A pointer at (70, 60) is as far away but higher,
    // and gives (65, 65).
    const bool leftwards = topCorner != upwards;
    return {leftwards ? pressed.dragged.x - along : pressed.dragged.x + along,
            pressed.dragged.y + down};
}

// Only the two sides at the dragged corner move; the others come from the previous rectangle. A
// corner that comes too near leaves that rectangle unchanged: with the right side at 200, a left
// corner may go no further than 190.
RECT CandidateRect(Corner corner, POINT n, const RECT& prev)
{
    switch (corner) {
    case Corner::TopLeft:
        if (n.x <= prev.right - kSmallestSide && n.y <= prev.bottom - kSmallestSide)
            return {n.x, n.y, prev.right, prev.bottom};
        break;
    case Corner::BottomLeft:
        if (n.x <= prev.right - kSmallestSide && n.y >= prev.top + kSmallestSide)
            return {n.x, prev.top, prev.right, n.y};
        break;
    case Corner::BottomRight:
        if (n.x >= prev.left + kSmallestSide && n.y >= prev.top + kSmallestSide)
            return {prev.left, prev.top, n.x, n.y};
        break;
    case Corner::TopRight:
        if (n.x >= prev.left + kSmallestSide && n.y <= prev.bottom - kSmallestSide)
            return {prev.left, n.y, n.x, prev.bottom};
        break;
    case Corner::None:
        break;
    }
    return prev;
}

// Fits the sides that stay to the page, in the proportions w : h of the rectangle at the press.
void FitToPage(Corner corner, RECT& c, const RECT& start, const RECT& page)
{
    // Both are divisors below, which is why ResizeFromCorner turns away an empty starting
    // rectangle first.
    const LONG w = Width(start), h = Height(start);
    switch (corner) {
    case Corner::TopLeft:
        if (start.right > page.right) {
            c.right = page.right;
            // Multiplies before dividing, since these are whole numbers. With the corner at (100,
            // 100), the page's right edge at 500 and proportions of 200 : 100, the bottom becomes
            // 100 + 400 * 100 / 200 = 300. Dividing 100 by 200 first would give 0.
            c.bottom = c.top + (page.right - c.left) * h / w;
        } else {
            c.bottom = page.bottom;
            c.right = c.left + (page.bottom - c.top) * w / h;
        }
        break;
    case Corner::BottomLeft:
        if (start.right > page.right) {
            c.right = page.right;
            c.top = c.bottom - (page.right - c.left) * h / w;
        } else {
            c.top = page.top;
            c.right = c.left + (c.bottom - page.top) * w / h;
        }
        break;
    case Corner::BottomRight:
        if (start.left < page.left) {
            c.left = page.left;
            c.top = c.bottom - (c.right - page.left) * h / w;
        } else {
            c.top = page.top;
            c.left = c.right - (c.bottom - page.top) * w / h;
        }
        break;
    case Corner::TopRight:
        if (start.left < page.left) {
            c.left = page.left;
            c.bottom = c.top + (c.right - page.left) * h / w;
        } else {
            c.bottom = page.bottom;
            c.left = c.right - (page.bottom - c.top) * w / h;
        }
        break;
    case Corner::None:
        break;
    }
}

} // namespace

HostFloatPoint CenterOf(const HostFloatRect& rect)
{
    return {(rect.right - rect.left) * 0.5f + rect.left,
            (rect.top - rect.bottom) * 0.5f + rect.bottom};
}

HostFloatPoint TurnedAbout(HostFloatPoint point, HostFloatPoint center, float degrees)
{
    // Positive degrees turn counter-clockwise where y grows upwards: 90 degrees about the origin
    // takes (1, 0) to (0, 1).
    const float radians = degrees * kPi / 180;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float x = point.x - center.x, y = point.y - center.y;
    return {center.x + x * cosine - y * sine, center.y + x * sine + y * cosine};
}

// Gives the upright bounds of the turned rectangle, not the turned shape: 20 by 10 becomes 10 by
// 20 after a quarter turn about its centre.
HostFloatRect TurnedBounds(const HostFloatRect& rect, HostFloatPoint center, float degrees)
{
    return BoundsOf({TurnedAbout({rect.left, rect.bottom}, center, degrees),
                     TurnedAbout({rect.right, rect.bottom}, center, degrees),
                     TurnedAbout({rect.right, rect.top}, center, degrees),
                     TurnedAbout({rect.left, rect.top}, center, degrees)});
}

// Takes `rect` as the bounds of a turned box, finds the box's corners on it and turns them back
// about its centre. If the angle is a whole turn or no usable proportions exist, the rectangle
// comes back unchanged.
HostFloatRect UnrotatedBox(const HostFloatRect& rect, std::optional<HostFloatRect> bbox,
                           int rotation)
{
    const int turn = rotation % 360;
    // Brought into -180 to 180, as the branches of TouchingCorners need: 350 becomes -10 and -200
    // becomes 160. Both ends of the range are multiples of 90 and do not reach that function.
    int degrees = turn;
    if (degrees <= -181)
        degrees += 360;
    else if (degrees >= 181)
        degrees -= 360;
    if (degrees == 0)
        return rect;

    std::array<HostFloatPoint, 4> corners{{{rect.left, rect.bottom},
                                           {rect.right, rect.bottom},
                                           {rect.right, rect.top},
                                           {rect.left, rect.top}}};
    if (degrees % 90 != 0) {
        // Without a box of its own, an appearance is taken to have the proportions of /Rect.
        const HostFloatRect& proportions =
            bbox && bbox->Width() > 0 && bbox->Height() > 0 ? *bbox : rect;
        if (proportions.Width() <= 0 || proportions.Height() <= 0)
            return rect;
        corners =
            TouchingCorners(rect, degrees, proportions.Width() * 0.5f, proportions.Height() * 0.5f);
    }
    const HostFloatPoint center = CenterOf(rect);
    for (HostFloatPoint& corner : corners)
        corner = TurnedAbout(corner, center, static_cast<float>(-turn));
    return BoundsOf(corners);
}

std::optional<HostFloatPoint> RotationHandlePoint(const HostFloatRect& rect,
                                                  const HostFloatRect& unrotated, int rotation)
{
    if (unrotated.bottom == unrotated.top || unrotated.left == unrotated.right)
        return std::nullopt;
    // The handle sits 5 units above the middle of the upright box's top side and then turns with
    // the box. For a box from (0, 0) to (40, 20) it is at (20, 25), and a quarter turn about (20,
    // 10) takes it to (5, 10).
    const HostFloatPoint handle{(unrotated.right - unrotated.left) * 0.5f + unrotated.left,
                                unrotated.top + 5.0f};
    return TurnedAbout(handle, CenterOf(rect), static_cast<float>(rotation));
}

Corner HitTestCornerZones(const RECT& device, POINT point)
{
    const struct {
        POINT at;
        Corner corner;
    } zones[] = {
        {{device.left, device.top}, Corner::TopLeft},
        {{device.left, device.bottom}, Corner::BottomLeft},
        {{device.right, device.bottom}, Corner::BottomRight},
        {{device.right, device.top}, Corner::TopRight},
    };
    Corner hit = Corner::None;
    // Runs through all the zones without stopping, so where they overlap on a small rectangle the
    // later one wins. At (2, 2) in a 5 by 5 rectangle at the origin that is the top right corner.
    for (const auto& [at, corner] : zones) {
        const RECT zone{at.x - kZoneBefore, at.y - kZoneBefore, at.x + kZoneAfter,
                        at.y + kZoneAfter};
        if (Contains(zone, point))
            hit = corner;
    }
    return hit;
}

// The dragged corner comes first and the opposite one, which stays as the anchor, second.
std::optional<CornerPair> CornersOf(const RECT& d, Corner corner)
{
    switch (corner) {
    case Corner::TopLeft:
        return CornerPair{{d.left, d.top}, {d.right, d.bottom}};
    case Corner::BottomLeft:
        return CornerPair{{d.left, d.bottom}, {d.right, d.top}};
    case Corner::BottomRight:
        return CornerPair{{d.right, d.bottom}, {d.left, d.top}};
    case Corner::TopRight:
        return CornerPair{{d.right, d.top}, {d.left, d.bottom}};
    case Corner::None:
        break;
    }
    return std::nullopt;
}

RECT ResizeFromCorner(Corner corner, const CornerPair& pressed, const RECT& start, const RECT& page,
                      const RECT& previous, POINT pointer)
{
    if (Width(start) == 0 || Height(start) == 0 || corner == Corner::None)
        return Normalized(previous);
    RECT candidate = CandidateRect(corner, CornerAfterPointer(corner, pressed, pointer), previous);
    if (!LiesInside(candidate, page))
        FitToPage(corner, candidate, start, page);
    // A rectangle that was inside the page never leaves it: a candidate that is still outside
    // after the fitting is dropped for the previous one. If the previous one was outside already,
    // any candidate is taken, so that it can be dragged back in.
    const bool accepted = !LiesInside(previous, page) || LiesInside(candidate, page);
    return Normalized(accepted ? candidate : previous);
}

int RotationDelta(POINT center, POINT handle, POINT pointer, bool snap)
{
    // Pixel angles grow clockwise on the screen, so handle minus pointer is positive for a
    // counter-clockwise drag. From straight above the centre to its left gives 90, and to its
    // right -90.
    const double turn = AngleAbout(center, handle) - AngleAbout(center, pointer);
    int degrees = static_cast<int>(turn * 180 / 3.141592502593994);
    // The remainder keeps the sign of its operand, so 360 is added before the second one: -270
    // becomes 90. The result then lies between -179 and 180.
    degrees = (degrees % 360 + 360) % 360;
    if (degrees > 180)
        degrees -= 360;
    // Whole-number division drops towards zero, so snapping takes 44 to 30 and -44 to -30.
    return snap ? degrees / 15 * 15 : degrees;
}
