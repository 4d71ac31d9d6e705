/*
 * Draws on bitmaps and on a window context through the device functions and compares single pixels
 * and the box of visible ink with values worked out by hand. StrokeLine supplies the same blue
 * line to both kinds of device. The last two tests use no device and check the bitmap functions
 * for masks, conversion and copying.
 */
#include "platform/editor/graphics/color.h"
#include "platform/editor/graphics/gdi.h"
#include "platform/sdk/device.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor_test.h"

namespace {

using namespace test;
using Drawing = EditorTest;

constexpr HostArgb kBlue = 0xFF0000FF;

// A line from (10, 20) to (50, 20), 6 wide with round ends.
void StrokeLine(HostDevice device, HostArgb color)
{
    const HostPathGuard path(HostPathNew());
    HostPathSetPointCount(path.get(), 2);
    HostPathSetPoint(path.get(), 0, 10, 20, kPathMoveTo);
    HostPathSetPoint(path.get(), 1, 50, 20, kPathLineTo);
    const HostGraphStateGuard pen(HostGraphStateNew());
    HostGraphStateSetLineWidth(pen.get(), 6);
    HostGraphStateSetLineCap(pen.get(), kLineCapRound);
    EXPECT_TRUE(HostDeviceDrawPath(device, path.get(), nullptr, pen.get(), 0, color,
                                   kFillModeWinding, 0, 0, nullptr));
}

TEST_F(Drawing, StrokeOnATransparentBitmapKeepsItsColourToTheEdge)
{
    const auto canvas = BlockPicture(60, 40, kArgbTransparent, {}, 0);
    const HostDeviceGuard device(HostBitmapDeviceNew());
    HostBitmapDeviceAttach(device.get(), canvas.get(), 0);
    StrokeLine(device.get(), HostColorArgbEncode(kAlphaOpaque, RGB(0, 0, 255)));

    // The half width of 3 and the round ends widen the line on all sides: 10 - 3 = 7, 20 - 3 = 17,
    // 50 + 3 = 53 and 20 + 3 = 23.
    EXPECT_EQ(VisibleBox(PixelsOf(canvas)), (Box{7, 17, 53, 23}));
    EXPECT_EQ(PixelsOf(canvas).Pixel(30, 20), kBlue);
    // This pixel lies on the curve of the left end and is partly covered. Its colour must still be
    // blue once the alpha is set to full, not darkened by the empty canvas.
    const HostArgb edge = PixelsOf(canvas).Pixel(7, 18);
    EXPECT_LT(editor::AlphaOf(edge), kAlphaOpaque);
    EXPECT_LE(ColorDistance(editor::WithAlpha(edge, kAlphaOpaque), kBlue), 8);
}

TEST_F(Drawing, WindowDeviceBlendsOverWhatTheContextShows)
{
    const auto surface = editor::ToDibSection({60, 40, kBitmapRgb32, 0xFFFFFF00});
    const editor::MemoryDc dc(surface.get());
    const HostDeviceGuard device(HostWindowDeviceNew(dc.get()));
    const auto picture = BlockPicture(20, 20, kArgbTransparent, {10, 0, 20, 10}, 0x80000000);
    // Twice its size and moved by 20, the half-clear black block covers 40 to 60 across and 0 to
    // 20 down. At (50, 5) it halves the 255 of the yellow ground to about 127, while (25, 5) and
    // (50, 35) fall on clear parts.
    HostDeviceDrawBitmap(device.get(), picture.get(), 20, 0, 40, 40, 0);
    StrokeLine(device.get(), kBlue);

    EXPECT_EQ(GetPixel(dc.get(), 25, 5), RGB(255, 255, 0));
    EXPECT_NEAR(GetRValue(GetPixel(dc.get(), 50, 5)), 127, 2);
    EXPECT_EQ(GetPixel(dc.get(), 50, 35), RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(dc.get(), 8, 20), RGB(0, 0, 255));
}

// The road of an imported picture: its soft mask becomes alpha, and then it is flattened.
TEST_F(Drawing, MaskedPictureIsFlattenedOnWhite)
{
    const auto picture = BlockPicture(8, 8, kBlue, {}, 0);
    const auto coarse = BlockPicture(4, 4, kArgbTransparent, {0, 0, 2, 4}, 0xFF000000);
    const HostBitmapGuard coarseMask(HostBitmapGetAlphaMask(coarse.get()));
    // The mask is half the picture's size, so its two opaque columns must stretch over the left
    // four of eight.
    ASSERT_TRUE(HostBitmapApplyAlphaMask(picture.get(), coarseMask.get()));
    const HostBitmapGuard flat(HostBitmapCloneConvert(picture.get(), kBitmapRgb24, nullptr));
    EXPECT_EQ(PixelsOf(flat).Pixel(0, 4), kBlue);
    EXPECT_EQ(PixelsOf(flat).Pixel(7, 4), kArgbWhite);
}

TEST_F(Drawing, TransferStaysInsideBothBitmaps)
{
    const auto target = BlockPicture(10, 10, kArgbTransparent, {}, 0);
    const auto source = BlockPicture(6, 6, kBlue, {}, 0);
    // Source column 1 goes to -2 and row -1 to 7, so columns 3 to 5 land on 0 to 2, and rows 0 and
    // 1 on 8 and 9. The rest falls outside one bitmap or the other.
    HostBitmapTransfer(target.get(), -2, 7, 1000, 1000, source.get(), 1, -1, 0);
    EXPECT_EQ(VisibleBox(PixelsOf(target)), (Box{0, 8, 3, 10}));
    // At four bytes a pixel this would need 3.6 billion bytes, more than a signed 32-bit number
    // holds.
    EXPECT_FALSE(HostBitmapCreate(target.get(), 30'000, 30'000, kBitmapArgb, nullptr, 0));
}

} // namespace
