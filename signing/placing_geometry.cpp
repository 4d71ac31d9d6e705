/*
 * Computes sizes, turns, drag rectangles, hit tests and gallery positions from its arguments
 * alone, with no state and no host calls. Page rectangles have their top above their bottom in
 * value, while device rectangles count downwards. Pixel limits given for 96 DPI are multiplied by
 * the caller's scale. CenteredPageRect is where a rotation decides which side lies across, and
 * RotateRect90 reuses it for the exchange.
 */
#include "signing/placing_geometry.h"

#include "plugin/app/signature_list.h"

#include <cmath>
#include <limits>

namespace {

// Page units.
constexpr float kDefaultWidth = 100;
constexpr float kDefaultHeight = 20;

// Pixels at 96 DPI.
constexpr float kMinDragWidth = 3;
constexpr float kMinDragHeight = 8;
constexpr float kResizeHandleReach = 6;
constexpr float kPreviewOverhang = 5;
// Pixels at any DPI.
constexpr LONG kTipGap = 11;

// Keeps the proportions: 400 by 100 becomes 100 by 25. The width must not be zero, which both
// callers rule out first.
PlacingSize AtDefaultWidth(PlacingSize size)
{
    return {kDefaultWidth, size.height * kDefaultWidth / size.width};
}

// The start of a stretch of that length, as near `wanted` as the bounds allow; the upper one wins.
LONG StartWithin(LONG wanted, LONG length, LONG lower, LONG upper)
{
    // With bounds 0 to 100 and a length of 80, a wanted start of 50 becomes 20 and one of -10
    // becomes 0.
    return std::min(std::max(wanted, lower), upper - length);
}

// How far a stretch from `low` to `high` has to move to lie from `lower` to `upper`; not at all
// when it is longer.
float ShiftWithin(float low, float high, float lower, float upper)
{
    if (high - low > upper - lower)
        return 0;
    if (low < lower)
        return lower - low;
    return high > upper ? upper - high : 0;
}

// From 0 to 3, whatever the two numbers are.
int QuarterTurnsBetween(int from, int to)
{
    // Each number is normalized before the subtraction, so even extreme values cannot overflow it.
    // From 270 to 0 the difference of -270 becomes 90, one quarter turn.
    return NormalizeRotation(NormalizeRotation(to) - NormalizeRotation(from)) / 90;
}

} // namespace

int AddDegrees(int degrees, int delta)
{
    // Added in 64 bits, since the int sum could overflow. The remainder used for a sum that does
    // not fit still points in the same direction.
    const long long sum = static_cast<long long>(degrees) + delta;
    if (sum > std::numeric_limits<int>::max() || sum < std::numeric_limits<int>::min())
        return static_cast<int>(sum % 360);
    return static_cast<int>(sum);
}

int TurnedForPage(int degrees, int from, int to)
{
    // A page displayed at a greater rotation is turned further clockwise on the screen. The
    // placement turns as far the other way within the page, as /Rotate counts, and so stays as it
    // was on the screen. It takes the shorter way, so that a move there and back leaves /Rotate as
    // it was.
    int turn = QuarterTurnsBetween(from, to) * 90;
    // From 0 to 270 is three quarter turns, taken as -90; the way back is +90, so the two cancel
    // out.
    if (turn > 180)
        turn -= 360;
    return AddDegrees(degrees, turn);
}

HostFloatRect BoxForPage(const HostFloatRect& box, int from, int to)
{
    return QuarterTurnsBetween(from, to) % 2 != 0 ? RotateRect90(box) : box;
}

std::optional<PlacingSize> DefaultPlacingSize(int pixelWidth, int pixelHeight, bool pdfBased)
{
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return std::nullopt;
    const PlacingSize pixels{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    // The default box has a ratio of 5. A picture of 600 by 100 is wider than that and gets the
    // full width, while 300 by 100 is limited by height and becomes 60 by 20.
    if (pdfBased || pixels.width / pixels.height > kDefaultWidth / kDefaultHeight)
        return AtDefaultWidth(pixels);
    return PlacingSize{pixels.width * kDefaultHeight / pixels.height, kDefaultHeight};
}

PlacingSize FitPlacingSizeToPage(PlacingSize size, float pageWidth, float pageHeight)
{
    // The page size only decides whether to shrink, not how far: 300 by 60 on a page 200 wide
    // becomes 100 by 20.
    const bool fits = size.width <= pageWidth && size.height <= pageHeight;
    return fits || size.width <= 0 ? size : AtDefaultWidth(size);
}

HostFloatRect CenteredPageRect(HostFloatPoint center, PlacingSize size, int rotation)
{
    if (IsSideways(rotation))
        std::swap(size.width, size.height);
    return {center.x - size.width / 2, center.y - size.height / 2, center.x + size.width / 2,
            center.y + size.height / 2};
}

HostFloatRect KeptWithin(HostFloatRect rect, const HostFloatRect& bounds)
{
    const float across = ShiftWithin(rect.left, rect.right, bounds.left, bounds.right);
    const float upward = ShiftWithin(rect.bottom, rect.top, bounds.bottom, bounds.top);
    return {rect.left + across, rect.bottom + upward, rect.right + across, rect.top + upward};
}

HostFloatRect RotateRect90(const HostFloatRect& rect)
{
    const HostFloatPoint center{(rect.left + rect.right) / 2, (rect.bottom + rect.top) / 2};
    return CenteredPageRect(center, {rect.Width(), rect.Height()}, 90);
}

RECT ProportionalDragRect(POINT start, POINT end, PlacingSize size)
{
    const auto dx = static_cast<float>(end.x - start.x);
    const auto dy = static_cast<float>(end.y - start.y);
    // Comparing cross products shows which side falls short, and that side is lengthened. For a
    // size of 100 by 20, a drag of 50 by 30 gives 1000 against 3000, so the width grows to 150.
    // copysign keeps the direction of the drag.
    if (dx != 0 && dy != 0 && size.width > 0 && size.height > 0) {
        const float byWidth = std::abs(dx) * size.height;
        const float byHeight = std::abs(dy) * size.width;
        if (byHeight < byWidth)
            end.y = static_cast<LONG>(start.y + std::copysign(byWidth / size.width, dy));
        else if (byHeight > byWidth)
            end.x = static_cast<LONG>(start.x + std::copysign(byHeight / size.height, dx));
    }
    return RectBetween(start, end);
}

RECT SquareOf(const RECT& rect)
{
    const LONG side = std::min(Width(rect), Height(rect));
    return {rect.left, rect.top, rect.left + side, rect.top + side};
}

bool IsLargeEnoughToPlace(const RECT& dragged, float scale)
{
    return Width(dragged) >= kMinDragWidth * scale && Height(dragged) >= kMinDragHeight * scale;
}

FocusHit HitTestFocusRect(POINT point, const RECT& rect, float scale)
{
    // The handle is tested before the body because its square reaches into the rectangle as well
    // as outside it.
    const POINT corner{rect.right, rect.bottom};
    const auto reach = static_cast<LONG>(kResizeHandleReach * scale);
    if (Contains(Inflated(RectBetween(corner, corner), reach), point))
        return FocusHit::ResizeHandle;
    return Contains(rect, point) ? FocusHit::Body : FocusHit::None;
}

RECT MovedRect(const RECT& rect, POINT pointer, const RECT& page)
{
    const LONG width = Width(rect);
    const LONG height = Height(rect);
    // Sideways a pixel stays free at either page edge. On a page from 0 to 600, a width of 100
    // with the pointer at 30 wants -20 and gets 1.
    const LONG left = StartWithin(static_cast<LONG>(pointer.x - width * 0.5f), width, page.left + 1,
                                  page.right - 1);
    const LONG top =
        StartWithin(static_cast<LONG>(pointer.y - height * 0.5f), height, page.top, page.bottom);
    return {left, top, left + width, top + height};
}

RECT ShiftedForHover(const RECT& rect, int shift)
{
    return {rect.left, rect.top + shift, rect.right, rect.bottom + 2 * shift};
}

RECT PreviewRepaintRect(const RECT& preview, float scale)
{
    // The overhang goes only right and down, where the resize handle sticks out of the
    // bottom-right corner.
    const auto overhang = static_cast<LONG>(kPreviewOverhang * scale);
    return Inflated(
        {preview.left, preview.top, preview.right + overhang, preview.bottom + overhang}, 1);
}

RECT TipWindowRect(const RECT& annot, SIZE tip, const RECT& view)
{
    // With the annotation's top at 100 and a tip 30 high, the tip starts at 59; a view that begins
    // at 80 sends it below.
    LONG top = annot.top - kTipGap - tip.cy;
    if (top < view.top)
        top = annot.bottom + kTipGap;

    LONG left = annot.left - (tip.cx - Width(annot)) / 2;
    if (annot.left < view.left && view.left < annot.right)
        left = view.left;
    else if (view.right < annot.left + tip.cx && annot.left < view.right)
        left = view.right - tip.cx;
    return {left, top, left + tip.cx, top + tip.cy};
}

int PositionAfterRemoval(int position, int removedListIndex, bool wasDefault)
{
    // With list index 1 removed, position 3 becomes 2 and position 1 stays.
    return wasDefault || position > removedListIndex ? position - 1 : position;
}

int PositionAfterDefaultChange(int position, int newDefaultPosition, int oldDefaultIndex)
{
    // The list index identifies the signature across the change. Both positions are therefore read
    // under the old default before the new position is worked out.
    return GalleryPositionOf(ListIndexOf(position, oldDefaultIndex),
                             ListIndexOf(newDefaultPosition, oldDefaultIndex));
}
