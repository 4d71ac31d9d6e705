/*
 * Checks cropping, fitting, image files, Base64 text and background removal on small drawn
 * pictures. The tests draw a block on a ground with BlockPicture, pass the picture through the
 * function under test, and compare single pixels or the box of what is visible. Boxes read left,
 * top, right, bottom with the last two excluded, so {5, 7, 25, 10} is 20 wide and 3 high.
 */
#include "plugin/base/bitmaps.h"

#include "platform/editor/graphics/color.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor_test.h"
#include "tests/support/encodings.h"

#include <future>
#include <random>

namespace {

using namespace test;
using editor::AlphaOf;
using Bitmaps = EditorTest;

constexpr HostArgb kInk = 0xFF1030A0;
// The colour of kInk at alpha 0x80, so that a step which drops or flattens alpha is noticed.
constexpr HostArgb kHalfInk = 0x801030A0;

std::wstring ToBase64Text(const std::string& bytes)
{
    const std::string text = ToBase64(bytes);
    return {text.begin(), text.end()};
}

HostBitmapGuard FromBase64Text(const std::wstring& text)
{
    return DecodeImageBuffer(FromBase64(std::string(text.begin(), text.end())));
}

// Grey paper with grain, lit from the left, and on it a block of ink.
HostBitmapGuard Photograph(Box block, HostArgb ink)
{
    HostBitmapGuard photo = BlockPicture(600, 300, kArgbWhite, block, ink);
    editor::Bitmap& pixels = editor::Use(photo.get());
    // A fixed seed gives the same grain on each run, so a failure can be repeated.
    std::mt19937 random(1);
    std::normal_distribution<float> grain(0, 4);
    for (int y = 0; y < pixels.Height(); ++y) {
        for (int x = 0; x < pixels.Width(); ++x) {
            // x / 7 runs from 0 to 85 over the 600 columns, so the light falls from about 200 to
            // 115 before the grain is added.
            const int light = 200 - x / 7 + static_cast<int>(grain(random));
            pixels.SetPixel(x, y, editor::Mix(0, pixels.Pixel(x, y), light));
        }
    }
    return photo;
}

TEST_F(Bitmaps, CropCutsWhiteAndTransparentMarginsAndKeepsAlpha)
{
    // Zero stands beside kArgbTransparent so that an all-zero pixel must count as margin too.
    for (const HostArgb ground : {kArgbWhite, kArgbTransparent, HostArgb{0}}) {
        const auto picture = BlockPicture(40, 30, ground, {5, 7, 25, 10}, kHalfInk);
        const auto cropped = CropBitmapToContent(picture.get());
        EXPECT_EQ(PixelsOf(cropped).Width(), 20);
        EXPECT_EQ(PixelsOf(cropped).Height(), 3);
        EXPECT_EQ(PixelsOf(cropped).Pixel(0, 0), kHalfInk);
        EXPECT_EQ(PixelsOf(cropped).Pixel(19, 2), kHalfInk);
    }
}

TEST_F(Bitmaps, CropNeverHandsBackItsArgument)
{
    // The empty box draws no block, so there is no content to crop to and the full 40 by 30 must
    // come back.
    const auto blank = BlockPicture(40, 30, kArgbWhite, {}, kInk);
    const auto copy = CropBitmapToContent(blank.get());
    // The caller keeps argument and result in separate guards, and handing back the same handle
    // would make both of them its owner.
    EXPECT_NE(copy.get(), blank.get());
    EXPECT_EQ(VisibleBox(PixelsOf(copy)), (Box{0, 0, 40, 30}));

    EXPECT_FALSE(CropBitmapToContent(HostBitmapGuard(HostBitmapNew()).get()));
    EXPECT_FALSE(CropBitmapToContent(nullptr));
}

TEST_F(Bitmaps, FitKeepsProportionsAndCentres)
{
    // The longer side is scaled to 100 and the rest centred: 200 by 100 becomes 100 by 50 and
    // starts at row (100 - 50) / 2 = 25. A picture of 1000 by 1 would shrink to a tenth of a row
    // but keeps one, at row 49.
    const struct {
        int width, height;
        Box expected;
    } cases[] = {{200, 100, {0, 25, 100, 75}},
                 {10, 20, {25, 0, 75, 100}},
                 {30, 30, {0, 0, 100, 100}},
                 {1000, 1, {0, 49, 100, 50}}};
    for (const auto& [width, height, expected] : cases) {
        const auto picture = BlockPicture(width, height, kInk, {}, kInk);
        const auto fitted = FitBitmapToSize(picture.get(), 100, 100, false);
        EXPECT_EQ(PixelsOf(fitted).Width(), 100);
        EXPECT_EQ(PixelsOf(fitted).Height(), 100);
        EXPECT_EQ(VisibleBox(PixelsOf(fitted)), expected);
        // Row 49 is the only one the flattest case fills, so this point lies inside all four
        // expected boxes.
        EXPECT_LE(ColorDistance(PixelsOf(fitted).Pixel(50, 49), kInk), 2);
    }

    // Fitted, this picture covers rows 25 to 74, with ink in its left half. The flag paints only
    // the added margin white, as at (50, 10), while the picture's own transparent half stays
    // transparent, as at (90, 50).
    const auto wide = BlockPicture(200, 100, kArgbTransparent, {0, 0, 100, 100}, kInk);
    const auto opaque = FitBitmapToSize(wide.get(), 100, 100, true);
    EXPECT_EQ(PixelsOf(opaque).Pixel(50, 10), kArgbWhite);
    EXPECT_EQ(AlphaOf(PixelsOf(opaque).Pixel(90, 50)), 0);
    EXPECT_FALSE(FitBitmapToSize(wide.get(), 0, 100, true));
}

TEST_F(Bitmaps, FileKeepsTransparencyAndReportsFailure)
{
    const auto picture = BlockPicture(40, 30, kArgbTransparent, {5, 7, 25, 10}, kHalfInk);
    ASSERT_TRUE(WriteImageFile(m_folder / "a.png", picture.get()));
    const auto loaded = LoadImageFileAsBitmap(m_folder / "a.png");
    EXPECT_EQ(VisibleBox(PixelsOf(loaded)), (Box{5, 7, 25, 10}));
    EXPECT_LE(ColorDistance(PixelsOf(loaded).Pixel(5, 7), kHalfInk), 2);

    // The folder does not exist and is not created for the caller.
    EXPECT_FALSE(WriteImageFile(m_folder / "missing" / "a.png", picture.get()));
    EXPECT_FALSE(WriteImageFile(m_folder / "b.png", nullptr));
    EXPECT_FALSE(exists(m_folder / "b.png"));
    EXPECT_FALSE(LoadImageFileAsBitmap(m_folder / "b.png"));
}

TEST_F(Bitmaps, NormalizeCropsAnImageAndLeavesOtherText)
{
    const auto picture = BlockPicture(40, 30, kArgbWhite, {5, 7, 25, 10}, kInk);
    const auto normal = FromBase64Text(NormalizeSignatureImage(BitmapToPngBase64(picture.get())));
    EXPECT_EQ(VisibleBox(PixelsOf(normal)), (Box{0, 0, 20, 3}));

    // The last text is valid Base64 whose bytes are no image; it too must come back unchanged, not
    // emptied.
    for (const auto& text :
         {std::wstring(), std::wstring(L"not Base64!"), ToBase64Text("no picture")})
        EXPECT_EQ(NormalizeSignatureImage(text), text);
}

TEST_F(Bitmaps, ThreadsNeverGetEachOthersPicture)
{
    // Each thread encodes its own width, 30 or 50, so a picture that crossed over shows by its
    // size.
    const auto encodeOften = [](int width) {
        const auto picture = BlockPicture(width, 20, kInk, {}, kInk);
        for (int round = 0; round < 50; ++round)
            EXPECT_EQ(PixelsOf(FromBase64Text(BitmapToPngBase64(picture.get()))).Width(), width);
    };
    // Without the async policy the task could be deferred until get(), after the other loop had
    // ended, and nothing would overlap.
    auto worker = std::async(std::launch::async, encodeOften, 30);
    encodeOften(50);
    worker.get();
}

TEST_F(Bitmaps, PhotographBecomesInkOnATransparentGround)
{
    // A fine line, a line of pencil, and a blot far wider than a stroke.
    const std::pair<Box, HostArgb> cases[] = {{{40, 150, 560, 152}, kInk},
                                              {{40, 150, 560, 153}, 0xFF808080},
                                              {{200, 80, 400, 220}, kInk}};
    for (const auto& [block, ink] : cases) {
        const auto photo = Photograph(block, ink);
        const auto clean = CreateTransparentBitmapCopy(photo.get());
        EXPECT_EQ(VisibleBox(PixelsOf(clean)), block);
        // (300, 150) lies in all three blocks and is the exact centre of the blot, the point
        // farthest from any paper. The ink there must keep its photographed colour.
        EXPECT_EQ(PixelsOf(clean).Pixel(300, 150), PixelsOf(photo).Pixel(300, 150));
    }
}

TEST_F(Bitmaps, BackgroundRemovalKeepsWhatIsAlreadyClean)
{
    for (const auto& [ground, ink] : {std::pair{kArgbWhite, kInk}, {HostArgb{0}, kHalfInk}}) {
        const auto picture = BlockPicture(200, 100, ground, {20, 40, 180, 50}, ink);
        const auto clean = CreateTransparentBitmapCopy(picture.get());
        EXPECT_EQ(VisibleBox(PixelsOf(clean)), (Box{20, 40, 180, 50}));
        EXPECT_EQ(PixelsOf(clean).Pixel(20, 40), ink);
    }
    // A picture of one colour has no ground to tell from ink, so it has to stay wholly visible.
    const auto stamp = BlockPicture(200, 100, 0xFFE02020, {}, 0);
    EXPECT_EQ(VisibleBox(PixelsOf(CreateTransparentBitmapCopy(stamp.get()))),
              (Box{0, 0, 200, 100}));
}

} // namespace
