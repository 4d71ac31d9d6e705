/*
 * Builds simple pictures and measures others pixel by pixel, so that tests can judge colour,
 * position and difference without a stored reference image.
 */
#include "tests/support/bitmaps.h"

#include "platform/editor/graphics/color.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace test {

HostBitmapGuard BlockPicture(int width, int height, HostArgb ground, Box block, HostArgb ink)
{
    editor::Bitmap picture(width, height, kBitmapArgb, ground);
    picture.Transfer({block[0], block[1], block[2], block[3]},
                     editor::Bitmap(width, height, kBitmapArgb, ink), {});
    return HostBitmapGuard(editor::GiveNew<HostBitmap>(std::move(picture)));
}

const editor::Bitmap& PixelsOf(const HostBitmapGuard& bitmap)
{
    return editor::Use(bitmap.get());
}

Box VisibleBox(const editor::Bitmap& bitmap)
{
    RECT box{};
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const RECT pixel{x, y, x + 1, y + 1};
            // UnionRect ignores an empty rectangle, so the zero box at the start does not pull in
            // the corner: a single pixel at 3, 4 gives 3, 4, 4, 5.
            if (editor::AlphaOf(bitmap.Pixel(x, y)) != 0)
                UnionRect(&box, &box, &pixel);
        }
    }
    return {box.left, box.top, box.right, box.bottom};
}

int ColorDistance(HostArgb a, HostArgb b)
{
    int distance = 0;
    for (const auto channel : {editor::AlphaOf, editor::RedOf, editor::GreenOf, editor::BlueOf})
        distance = std::max(distance, std::abs(channel(a) - channel(b)));
    return distance;
}

HostArgb MainInk(const editor::Bitmap& bitmap)
{
    std::map<HostArgb, int> counts;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const HostArgb pixel = bitmap.Pixel(x, y);
            // Pixels are counted as opaque, so soft edges add to their ink's count. A grey of 0xCF
            // in each channel is exactly 0x30 from white and is left out; 0xCE counts.
            if (pixel >> 24 >= 0x80 && ColorDistance(pixel | 0xFF000000, 0xFFFFFFFF) > 0x30)
                ++counts[pixel | 0xFF000000];
        }
    }
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

int PictureDistance(const editor::Bitmap& a, const editor::Bitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return -1;
    int distance = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x)
            distance = std::max(distance, ColorDistance(a.Pixel(x, y), b.Pixel(x, y)));
    }
    return distance;
}

HostArgb InkFromLeft(const editor::Bitmap& picture)
{
    for (int x = 0; x < picture.Width(); ++x) {
        for (int y = 0; y < picture.Height(); ++y) {
            const HostArgb pixel = picture.Pixel(x, y);
            // Stricter than MainInk: only full opacity counts, and only pure white is passed over.
            // Going column by column makes the leftmost ink win.
            if (pixel >> 24 == 0xFF && (pixel & 0xFFFFFF) != 0xFFFFFF)
                return pixel;
        }
    }
    return 0;
}

bool HasBadge(const editor::Bitmap& picture)
{
    // Looks at the right quarter of the top quarter: in a 200 by 80 picture, columns 150 to 199
    // and rows 0 to 19.
    for (int x = picture.Width() * 3 / 4; x < picture.Width(); ++x) {
        for (int y = 0; y < picture.Height() / 4; ++y) {
            if (picture.Pixel(x, y) >> 24)
                return true;
        }
    }
    return false;
}

} // namespace test
