// The geometry and the numbering of placing, on plain values.

#include "signing/placing_geometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

// One rule gives the first three sizes: a height of 20 with the proportions kept, but no wider
// than 100. A 300 by 100 picture becomes 60 by 20, 500 by 100 just reaches the limit, and 600 by
// 100 would be 120 wide, so it takes 100 and a height of 100/6. An imported one takes the width of
// 100 at once.
TEST(DefaultPlacingSize, IsTwentyHighUnlessTheSignatureIsLongOrImported)
{
    const struct {
        int width;
        int height;
        bool pdfBased;
        PlacingSize expected;
    } cases[] = {
        {300, 100, false, {60, 20}},
        {500, 100, false, {100, 20}},
        {600, 100, false, {100, 100.0f / 6}},
        {300, 100, true, {100, 100.0f / 3}},
    };
    for (const auto& [width, height, pdfBased, expected] : cases) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << (pdfBased ? " imported" : ""));
        const std::optional<PlacingSize> size = DefaultPlacingSize(width, height, pdfBased);
        ASSERT_TRUE(size);
        EXPECT_FLOAT_EQ(size->width, expected.width);
        EXPECT_FLOAT_EQ(size->height, expected.height);
    }
    // A zero side has no proportions to scale, so the optional comes back empty.
    EXPECT_FALSE(DefaultPlacingSize(0, 100, false));
    EXPECT_FALSE(DefaultPlacingSize(300, 0, true));
}

TEST(FitPlacingSizeToPage, TakesAWidthOfAHundredOnAPageTooSmall)
{
    EXPECT_EQ(FitPlacingSizeToPage({150, 30}, 612, 792), (PlacingSize{150, 30}));
    // 150 does not fit into 120, so the width drops to 100 and the height follows as 30 * 100 /
    // 150 = 20. The next case fails by its height alone and gets the same size.
    EXPECT_EQ(FitPlacingSizeToPage({150, 30}, 120, 792), (PlacingSize{100, 20}));
    EXPECT_EQ(FitPlacingSizeToPage({150, 30}, 612, 25), (PlacingSize{100, 20}));
}

TEST(CenteredPageRect, LiesAcrossTheCentreAndTurnsSidewaysWithThePage)
{
    const struct {
        int rotation;
        HostFloatRect expected;
    } cases[] = {
        {0, {70, 190, 130, 210}},   {180, {70, 190, 130, 210}}, {90, {90, 170, 110, 230}},
        {270, {90, 170, 110, 230}}, {-90, {90, 170, 110, 230}},
    };
    for (const auto& [rotation, expected] : cases) {
        SCOPED_TRACE(rotation);
        EXPECT_EQ(CenteredPageRect({100, 200}, {60, 20}, rotation), expected);
    }
    EXPECT_EQ(RotateRect90({70, 190, 130, 210}), (HostFloatRect{90, 170, 110, 230}));
}

TEST(KeptWithin, MovesOnlyAsFarAsItTakesAndNotWhereItCannotFit)
{
    const HostFloatRect page{0, 0, 612, 792};
    // Each axis is settled alone. A rectangle 85 wide that ends at 654.5 is 42.5 too far right and
    // comes back to 527; one 100 wide in bounds of 50 keeps its x, while its y still drops by 10.
    const struct {
        const char* name;
        HostFloatRect rect;
        HostFloatRect bounds;
        HostFloatRect expected;
    } cases[] = {
        {"within", {100, 100, 185, 120}, page, {100, 100, 185, 120}},
        {"over the right edge", {569.5f, 382, 654.5f, 402}, page, {527, 382, 612, 402}},
        {"over the bottom left corner", {-42.5f, -10, 42.5f, 10}, page, {0, 0, 85, 20}},
        {"over the top", {100, 782, 185, 802}, page, {100, 772, 185, 792}},
        {"wider than the bounds", {-10, 782, 90, 802}, {0, 0, 50, 792}, {-10, 772, 90, 792}},
        {"larger than the bounds",
         {-49.5f, -9.5f, 50.5f, 10.5f},
         {0, 0, 1, 1},
         {-49.5f, -9.5f, 50.5f, 10.5f}},
    };
    for (const auto& [name, rect, bounds, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeptWithin(rect, bounds), expected);
    }
}

TEST(TurnedForPage, KeepsTheAngleOnTheScreenAndTheBoxAroundIt)
{
    const HostFloatRect box{100, 200, 160, 300};
    const HostFloatRect sideways{80, 220, 180, 280};
    // The difference of the two pages is brought to a short turn before it is added: 0 to 270
    // counts as -90, so 30 becomes -60. The extreme integers lose their whole turns first, which
    // keeps the sum from overflowing: 2147483647 leaves 127, and 127 + 90 = 217. Without a
    // difference, 400 comes back unreduced.
    const struct {
        int degrees;
        int from;
        int to;
        int expected;
        HostFloatRect expectedBox;
    } cases[] = {
        {30, 0, 90, 120, sideways},
        {120, 90, 0, 30, sideways},
        {30, 0, 270, -60, sideways},
        {30, 0, 180, 210, box},
        {-45, 270, 0, 45, sideways},
        {30, -90, 0, 120, sideways},
        {30, 90, 90, 30, box},
        {400, 90, 450, 400, box},
        {std::numeric_limits<int>::max(), 0, 90, 217, sideways},
        {std::numeric_limits<int>::min(), 0, 270, -218, sideways},
    };
    for (const auto& [degrees, from, to, expected, expectedBox] : cases) {
        SCOPED_TRACE(testing::Message() << degrees << " from " << from << " to " << to);
        EXPECT_EQ(TurnedForPage(degrees, from, to), expected);
        EXPECT_EQ(BoxForPage(box, from, to), expectedBox);
    }
}

TEST(ProportionalDragRect, GrowsTheDraggedRectangleToTheSignaturesProportions)
{
    const PlacingSize size{100, 20};
    // The direction that asks for the larger rectangle decides: 60 across needs 12 down, while 40
    // down needs 200 across. A drag up and to the left keeps the start as the bottom right corner.
    const struct {
        POINT end;
        RECT expected;
        bool placeable;
    } cases[] = {
        {{130, 102}, {100, 100, 130, 106}, false}, {{160, 102}, {100, 100, 160, 112}, true},
        {{40, 98}, {40, 88, 100, 100}, true},      {{102, 140}, {100, 100, 300, 140}, true},
        {{100, 140}, {100, 100, 100, 140}, false},
    };
    for (const auto& [end, expected, placeable] : cases) {
        SCOPED_TRACE(testing::Message() << end.x << "," << end.y);
        const RECT rect = ProportionalDragRect({100, 100}, end, size);
        EXPECT_EQ(rect, expected);
        EXPECT_EQ(IsLargeEnoughToPlace(rect, 1), placeable);
    }
    EXPECT_FALSE(IsLargeEnoughToPlace({0, 0, 5, 15}, 2));
    EXPECT_EQ(SquareOf({10, 20, 70, 40}), (RECT{10, 20, 30, 40}));
}

TEST(HitTestFocusRect, FindsTheResizeSquareAtTheBottomRightCornerFirst)
{
    const RECT rect{100, 100, 200, 150};
    // The handle reaches 5 pixels beyond the corner (200, 150) at scale 1, so a point outside the
    // rectangle can still hit it; 6 pixels out needs scale 2.
    const struct {
        POINT point;
        float scale;
        FocusHit expected;
    } cases[] = {
        {{195, 145}, 1, FocusHit::ResizeHandle}, {{205, 155}, 1, FocusHit::ResizeHandle},
        {{206, 150}, 1, FocusHit::None},         {{206, 150}, 2, FocusHit::ResizeHandle},
        {{193, 143}, 1, FocusHit::Body},         {{100, 100}, 1, FocusHit::Body},
        {{99, 120}, 1, FocusHit::None},
    };
    for (const auto& [point, scale, expected] : cases) {
        SCOPED_TRACE(testing::Message() << point.x << "," << point.y << " at " << scale);
        EXPECT_EQ(HitTestFocusRect(point, rect, scale), expected);
    }
}

TEST(MovedRect, CentresOnThePointerAndKeepsOnePixelInsideThePageSideways)
{
    const RECT rect{100, 100, 160, 120};
    const RECT page{10, 10, 610, 810};
    // With the pointer at x 20 the left edge would lie at -10; it stops at 11, one pixel inside
    // the page. Top and bottom may lie on the page edge itself.
    const struct {
        POINT pointer;
        RECT expected;
    } cases[] = {
        {{300, 300}, {270, 290, 330, 310}}, {{20, 300}, {11, 290, 71, 310}},
        {{600, 300}, {549, 290, 609, 310}}, {{300, 5}, {270, 10, 330, 30}},
        {{300, 805}, {270, 790, 330, 810}},
    };
    for (const auto& [pointer, expected] : cases) {
        SCOPED_TRACE(testing::Message() << pointer.x << "," << pointer.y);
        EXPECT_EQ(MovedRect(rect, pointer, page), expected);
    }
}

TEST(PreviewRepaintRect, ReachesOnePixelAroundAndTheScaledShadowBeyond)
{
    // The right edge is 70 + 1 + 5 of shadow; at scale 1.5 the shadow is 7, its fraction dropped.
    EXPECT_EQ(PreviewRepaintRect({10, 20, 70, 40}, 1), (RECT{9, 19, 76, 46}));
    EXPECT_EQ(PreviewRepaintRect({10, 20, 70, 40}, 1.5f), (RECT{9, 19, 78, 48}));
    EXPECT_EQ(ShiftedForHover({10, 20, 70, 40}, 3), (RECT{10, 23, 70, 46}));
}

TEST(TipWindowRect, StandsOverTheAnnotationWhenThereIsRoomAndInsideTheView)
{
    const RECT view{0, 0, 800, 600};
    const SIZE tip{100, 30};
    // The tip ends 11 pixels above the annotation, at 189. With the annotation's top at 20 it goes
    // 11 below the bottom instead, to 51.
    EXPECT_EQ(TipWindowRect({300, 200, 360, 220}, tip, view), (RECT{280, 159, 380, 189}));
    EXPECT_EQ(TipWindowRect({300, 20, 360, 40}, tip, view), (RECT{280, 51, 380, 81}));
    EXPECT_EQ(TipWindowRect({-20, 200, 40, 220}, tip, view), (RECT{0, 159, 100, 189}));
    EXPECT_EQ(TipWindowRect({750, 200, 810, 220}, tip, view), (RECT{700, 159, 800, 189}));
}

TEST(GalleryPositions, FollowTheirSignaturesWhenTheListChanges)
{
    // Four signatures, the default at list index 2: positions 0 to 3 show list indices 2, 0, 1, 3.
    // The one at position 1 becomes the default.
    std::vector<int> positions{0, 1, 2, 3};
    for (int& position : positions)
        position = PositionAfterDefaultChange(position, 1, 2);
    EXPECT_THAT(positions, testing::ElementsAre(2, 0, 1, 3));
    EXPECT_EQ(PositionAfterDefaultChange(2, 0, 2), 2);
    // List index 3 becomes the default, so the order is 3, 0, 1, 2 and the former default, list
    // index 1, stands at position 2.
    EXPECT_EQ(PositionAfterDefaultChange(0, 3, 1), 2);

    // A position behind the removed one moves up by one; the removed position itself stays and
    // shows the successor.
    EXPECT_EQ(PositionAfterRemoval(3, 1, false), 2);
    EXPECT_EQ(PositionAfterRemoval(1, 1, false), 1);
    EXPECT_EQ(PositionAfterRemoval(2, 3, true), 1);
}

} // namespace
