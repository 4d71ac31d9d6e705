// The geometry of placed signatures under the editor's handles, on plain values.

#include "signing/annot_geometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Compares edge by edge with non-fatal checks, so one bad rectangle reports all its wrong edges,
// and the SCOPED_TRACE of the calling loop names the case.
void ExpectNear(const HostFloatRect& actual, const HostFloatRect& expected, float tolerance)
{
    EXPECT_NEAR(actual.left, expected.left, tolerance);
    EXPECT_NEAR(actual.bottom, expected.bottom, tolerance);
    EXPECT_NEAR(actual.right, expected.right, tolerance);
    EXPECT_NEAR(actual.top, expected.top, tolerance);
}

TEST(UnrotatedBox, FindsTheTurnedBoxFromTheRectangleAroundIt)
{
    // The box is 150 by 50 around (300, 400) and the appearance 300 by 100. Only the shared 3:1
    // proportion links them, so the size has to come from the surrounding rectangle.
    const HostFloatRect upright{225, 375, 375, 425};
    const HostFloatRect bbox{0, 0, 300, 100};
    // Both signs, every quadrant, the neighbours of a quarter turn and angles beyond a full turn
    // are covered: 390 has to act as 30, and 725 as 5.
    for (const int degrees : {1,   30,  60,   89,   91,   120, 150, 179, -1,   -30, -60,
                              -89, -91, -120, -150, -179, 200, 330, 390, -200, 725}) {
        SCOPED_TRACE(degrees);
        // A round trip: the upright box is turned about its own centre and must be recovered from
        // the bounds alone. At 30 degrees these measure about 154.9 by 118.3, from 150 cos 30 + 50
        // sin 30 and 150 sin 30 + 50 cos 30.
        const HostFloatRect around =
            TurnedBounds(upright, CenterOf(upright), static_cast<float>(degrees));
        ExpectNear(UnrotatedBox(around, bbox, degrees), upright, 0.05f);
    }
}

TEST(UnrotatedBox, TakesQuarterTurnsFromTheRectangleItself)
{
    const HostFloatRect rect{100, 100, 300, 150};
    // The same centre, (200, 125), with the sides exchanged: 200 by 50 becomes 50 by 200.
    const HostFloatRect sideways{175, 25, 225, 225};
    const struct {
        int degrees;
        HostFloatRect expected;
    } cases[] = {
        {0, rect},    {360, rect},    {-360, rect},    {720, rect},     {180, rect},
        {-180, rect}, {90, sideways}, {-90, sideways}, {270, sideways}, {-270, sideways},
    };
    for (const auto& [degrees, expected] : cases) {
        SCOPED_TRACE(degrees);
        // The appearance is 3:1 while the rectangle is 4:1, so a result that took its proportion
        // from the appearance would fail here. At quarter turns the rectangle decides alone.
        ExpectNear(UnrotatedBox(rect, HostFloatRect{0, 0, 300, 100}, degrees), expected, 0.01f);
    }
}

TEST(UnrotatedBox, OfASquareTurnedByHalfAQuarterIsSmallerByTheRootOfTwo)
{
    // At 45 degrees the bounds of a w by h box measure (w + h) / √2 both ways, so they fix only
    // the sum of the sides and the appearance must supply the proportion. For a square of side s
    // that is s√2 = 100, hence s ≈ 70.71.
    const HostFloatRect box = UnrotatedBox({0, 0, 100, 100}, HostFloatRect{0, 0, 50, 50}, 45);
    EXPECT_NEAR(box.Width(), 100 / std::numbers::sqrt2_v<float>, 0.01f);
    EXPECT_NEAR(box.Height(), 100 / std::numbers::sqrt2_v<float>, 0.01f);
    EXPECT_NEAR(CenterOf(box).x, 50, 0.01f);
}

TEST(UnrotatedBox, StaysFiniteWithoutAnAppearanceOrWithAnEmptyOne)
{
    const HostFloatRect rect{100, 100, 300, 150};
    // No appearance, one with no size at all, and one with width but no height: a proportion taken
    // from the last two would divide by zero.
    for (const std::optional<HostFloatRect> bbox :
         {std::optional<HostFloatRect>{}, std::optional<HostFloatRect>{HostFloatRect{}},
          std::optional<HostFloatRect>{HostFloatRect{0, 0, 300, 0}}}) {
        const HostFloatRect box = UnrotatedBox(rect, bbox, 30);
        for (const float side : {box.left, box.bottom, box.right, box.top})
            EXPECT_TRUE(std::isfinite(side));
    }
    // A rectangle without height comes back unchanged, compared exactly rather than within a
    // tolerance.
    const HostFloatRect flat = UnrotatedBox({100, 100, 300, 100}, std::nullopt, 30);
    EXPECT_EQ(flat, (HostFloatRect{100, 100, 300, 100}));
}

TEST(RotationHandlePoint, StandsFiveUnitsAboveTheTopEdgeAndTurnsWithTheAnnotation)
{
    // The centre is (150, 125) and the top edge 150, so the handle stands at 155, 30 units from
    // the centre. In page coordinates y grows upwards and positive degrees turn counterclockwise:
    // 90 takes the handle to the left, at x = 120.
    const HostFloatRect rect{100, 100, 200, 150};
    const struct {
        int degrees;
        HostFloatPoint expected;
    } cases[] = {{0, {150, 155}}, {90, {120, 125}}, {180, {150, 95}}, {-90, {180, 125}}};
    for (const auto& [degrees, expected] : cases) {
        SCOPED_TRACE(degrees);
        const std::optional<HostFloatPoint> handle = RotationHandlePoint(rect, rect, degrees);
        ASSERT_TRUE(handle);
        EXPECT_NEAR(handle->x, expected.x, 0.01f);
        EXPECT_NEAR(handle->y, expected.y, 0.01f);
    }
    // A second rectangle without width or height gives no handle, even though the first one is
    // whole.
    EXPECT_FALSE(RotationHandlePoint(rect, {100, 100, 100, 150}, 0));
    EXPECT_FALSE(RotationHandlePoint(rect, {100, 100, 200, 100}, 0));
}

TEST(HitTestCornerZones, ReachesEightPixelsBeforeACornerAndTenAfterIt)
{
    // For a corner coordinate of 100 the zone holds 92 to 109: the lower bound belongs to it, the
    // upper one, 110, does not. Both coordinates must lie in range, so (91, 100) misses.
    const RECT d{100, 100, 200, 150};
    const struct {
        POINT point;
        Corner expected;
    } cases[] = {
        {{92, 92}, Corner::TopLeft},      {{109, 109}, Corner::TopLeft},
        {{110, 110}, Corner::None},       {{91, 100}, Corner::None},
        {{100, 155}, Corner::BottomLeft}, {{205, 159}, Corner::BottomRight},
        {{210, 150}, Corner::None},       {{192, 92}, Corner::TopRight},
        {{150, 125}, Corner::None},
    };
    for (const auto& [point, expected] : cases) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y);
        EXPECT_EQ(HitTestCornerZones(d, point), expected);
    }
    // On a small annotation the zones overlap, and the last in the order wins.
    EXPECT_EQ(HitTestCornerZones({100, 100, 110, 110}, {105, 105}), Corner::TopRight);
}

TEST(ResizeFromCorner, MovesTheCornerAlongTheDiagonalAndKeepsToThePage)
{
    const RECT start{100, 100, 200, 150};
    const RECT page{0, 0, 600, 800};
    // 80 by 60 has a diagonal of 100, so pointer distances split into whole pixels: 50 outwards
    // gives 40 across and 30 down.
    const RECT handle{100, 100, 180, 160};
    const RECT small{0, 0, 400, 300};
    // The distance from corner to pointer is laid along the diagonal, and the pointer's height
    // against the corner decides between growing and shrinking. For the 100 by 50 start, 30 pixels
    // give 26.8 and 13.4, cut to 26 and 13: (200, 150) becomes (226, 163) outwards and (174, 137)
    // inwards. A pointer level with the corner counts as below it, which grows a bottom corner and
    // shrinks a top one.
    const struct {
        const char* name;
        Corner corner;
        RECT start;
        RECT page;
        POINT pointer;
        RECT expected;
    } cases[] = {
        {"within a pixel the corner is the pointer",
         Corner::BottomRight,
         start,
         page,
         {201, 150},
         {100, 100, 201, 150}},
        {"outward below a bottom corner",
         Corner::BottomRight,
         start,
         page,
         {230, 150},
         {100, 100, 226, 163}},
        {"inward above it", Corner::BottomRight, start, page, {200, 120}, {100, 100, 174, 137}},
        {"outward above a top corner", Corner::TopLeft, start, page, {100, 70}, {74, 87, 200, 150}},
        {"inward beside it", Corner::TopLeft, start, page, {70, 100}, {126, 113, 200, 150}},
        {"outward from the top right",
         Corner::TopRight,
         start,
         page,
         {200, 70},
         {100, 87, 226, 150}},
        {"outward from the bottom left",
         Corner::BottomLeft,
         start,
         page,
         {100, 180},
         {74, 100, 200, 163}},
        {"never within ten pixels of the anchor", Corner::TopLeft, start, page, {230, 180}, start},
        {"stops at the last rectangle that fitted",
         Corner::BottomRight,
         start,
         {0, 0, 210, 800},
         {260, 150},
         start},
        {"one that was off the page is fitted to it",
         Corner::BottomRight,
         {-20, 100, 80, 150},
         page,
         {80, 150},
         {0, 110, 80, 150}},
        // The signing tool's handle of a focused placement.
        {"outward", Corner::BottomRight, handle, small, {180, 210}, {100, 100, 220, 190}},
        {"inward", Corner::BottomRight, handle, small, {180, 135}, {100, 100, 160, 145}},
        {"within a pixel", Corner::BottomRight, handle, small, {181, 160}, {100, 100, 181, 160}},
        {"too small", Corner::BottomRight, handle, small, {100, 105}, handle},
        {"off the page", Corner::BottomRight, handle, small, {400, 300}, handle},
        {"over the left edge",
         Corner::BottomRight,
         {-40, 100, 40, 160},
         small,
         {40, 210},
         {0, 130, 80, 190}},
        {"over the top edge",
         Corner::BottomRight,
         {100, -30, 180, 30},
         small,
         {180, 80},
         {140, 0, 220, 60}},
    };
    for (const auto& [name, corner, from, bounds, pointer, expected] : cases) {
        SCOPED_TRACE(name);
        const CornerPair pressed = CornersOf(from, corner).value();
        // The start is passed twice, so every case is the first step of a drag and a refused size
        // falls back to the start itself.
        EXPECT_EQ(ResizeFromCorner(corner, pressed, from, bounds, from, pointer), expected);
    }
}

TEST(ResizeFromCorner, LeavesAnAnnotationWithoutWidthOrHeightAlone)
{
    // Without width there is no proportion to keep, so even a distant pointer changes nothing.
    const RECT flat{100, 100, 100, 150};
    EXPECT_EQ(ResizeFromCorner(Corner::BottomRight, CornersOf(flat, Corner::BottomRight).value(),
                               flat, {0, 0, 600, 800}, flat, {300, 300}),
              flat);
}

TEST(RotationDelta, CountsClockwiseOnTheScreenAsNegativeAndSnapsToFifteenDegrees)
{
    // The radius of 10000 used below makes a pixel about 0.006 degrees, so rounding points to
    // whole pixels cannot tip an expected angle.
    const POINT center{1000, 1000};
    // In window pixels, where y grows downwards, so a growing angle turns clockwise.
    const auto at = [&](double degrees) {
        const double radians = degrees * std::numbers::pi / 180;
        return POINT{center.x + static_cast<LONG>(std::lround(10000 * std::cos(radians))),
                     center.y + static_cast<LONG>(std::lround(10000 * std::sin(radians)))};
    };
    const POINT right = at(0);
    const POINT up{center.x, center.y - 10000};
    const POINT down{center.x, center.y + 10000};
    // A pointer at -37.3 lies above the handle, counterclockwise on the screen, and gives +37, or
    // 30 when snapped. From straight up to 79.6 is 169.6 clockwise, which rounds to -170 rather
    // than being cut to -169. An exact half turn is reported as 180, not -180.
    const struct {
        POINT handle;
        POINT pointer;
        bool snap;
        int expected;
    } cases[] = {
        {right, at(-37.3), false, 37}, {right, at(-37.3), true, 30}, {right, at(37.3), false, -37},
        {right, at(37.3), true, -30},  {right, at(-45.4), true, 45}, {right, right, false, 0},
        {up, at(79.6), false, -170},   {up, down, false, 180},
    };
    for (const auto& [handle, pointer, snap, expected] : cases) {
        SCOPED_TRACE(testing::Message() << pointer.x << "," << pointer.y << (snap ? " Shift" : ""));
        EXPECT_EQ(RotationDelta(center, handle, pointer, snap), expected);
    }
}

} // namespace
