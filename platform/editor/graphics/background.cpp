// Background removal: finds the paper under each pixel, and makes transparent what is no darker.
// Colours stay as they are, so a second pass over the result changes next to nothing.

#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/bitmap.h"
#include "platform/editor/graphics/color.h"
#include "platform/sdk/sign_obj.h"

#include <algorithm>

namespace editor {
namespace {

// The paper is measured in cells, to follow uneven light.
constexpr int kCellsAlongLongSide = 32;
constexpr int kMinCellSide = 8;
constexpr int kSamplesAlongCell = 16;
// Up to this percentage of a cell may be ink.
constexpr int kMostInkInCell = 75;

// Brightness from which the ground is a clean white, and below which it is no paper at all.
constexpr int kCleanGround = 250;
constexpr int kDarkestPaper = 56;
// The weakest channel of tinted paper, in percent of the strongest.
constexpr int kMostVividPaper = 45;

// Darkness, from 0 (as the paper) to 255 (black): where ink begins, and how soon it is opaque.
constexpr int kFaintestInk = 12;
constexpr int kInkRamp = 56;

HostArgb SeenAt(const Bitmap& picture, int x, int y)
{
    return LaidOn(kArgbWhite, picture.Pixel(x, y));
}

template <class Value, class Key = std::identity>
Value Percentile(std::vector<Value> values, int percent, Key key = {})
{
    const auto chosen = values.begin() + (std::ssize(values) - 1) * percent / 100;
    std::ranges::nth_element(values, chosen, {}, key);
    return *chosen;
}

// An even spread of the pixels in an area.
std::vector<HostArgb> Sample(const Bitmap& picture, const RECT& area, int step)
{
    std::vector<HostArgb> samples;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, picture.Height());
         y += step) {
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, picture.Width());
             x += step)
            samples.push_back(SeenAt(picture, x, y));
    }
    return samples;
}

struct Ground {
    // One pixel to a cell.
    Bitmap cells;
    // How far the paper's grain strays from its colour, as a darkness.
    int grain = 0;
};

Ground MeasureGround(const Bitmap& picture)
{
    const int side =
        std::max(kMinCellSide, std::max(picture.Width(), picture.Height()) / kCellsAlongLongSide);
    Bitmap cells((picture.Width() + side - 1) / side, (picture.Height() + side - 1) / side,
                 kBitmapRgb24);
    std::vector<int> spreads;
    for (int row = 0; row < cells.Height(); ++row) {
        for (int column = 0; column < cells.Width(); ++column) {
            // With the cells around it, so that a broad stroke does not pass for paper.
            const RECT area{(column - 1) * side, (row - 1) * side, (column + 2) * side,
                            (row + 2) * side};
            const auto samples = Sample(picture, area, std::max(1, side / kSamplesAlongCell));
            const HostArgb paper = Percentile(samples, kMostInkInCell, BrightnessOf);
            const int middle = BrightnessOf(Percentile(samples, 50, BrightnessOf));
            cells.SetPixel(column, row, paper);
            spreads.push_back((BrightnessOf(paper) - middle) * 255 / (BrightnessOf(paper) + 1));
        }
    }
    // A quartile is two thirds of a standard deviation from the middle; grain reaches about four.
    constexpr int kQuartilesOfGrain = 6;
    return {std::move(cells), Percentile(spreads, 25) * kQuartilesOfGrain};
}

// By the channel that the pixel takes most from the paper, so that coloured ink counts in full.
int Darkness(HostArgb pixel, HostArgb paper)
{
    const auto taken = [](int value, int of) { return (of - value) * 255 / std::max(of, 1); };
    return std::max({taken(RedOf(pixel), RedOf(paper)), taken(GreenOf(pixel), GreenOf(paper)),
                     taken(BlueOf(pixel), BlueOf(paper))});
}

Bitmap InkMask(const Bitmap& picture, const Bitmap& paper, int faintestInk)
{
    Bitmap mask(picture.Width(), picture.Height(), kBitmapMask8);
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            const HostArgb pixel = picture.Pixel(x, y);
            const int ink = (Darkness(pixel, paper.Pixel(x, y)) - faintestInk) * 255 / kInkRamp;
            mask.Row(y)[x] = static_cast<uint8_t>(std::clamp(ink, 0, AlphaOf(pixel)));
        }
    }
    return mask;
}

int InkAround(const Bitmap& mask, int x, int y)
{
    int sum = 0;
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, mask.Height() - 1); ++row) {
        for (int column = std::max(x - 1, 0); column <= std::min(x + 1, mask.Width() - 1); ++column)
            sum += mask.Row(row)[column];
    }
    return sum;
}

// One speck in a corner would keep the margins from being cropped.
Bitmap WithoutSpecks(const Bitmap& mask)
{
    Bitmap clean = mask;
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            if (mask.Row(y)[x] != 0 && InkAround(mask, x, y) <= kAlphaOpaque)
                clean.Row(y)[x] = 0;
        }
    }
    return clean;
}

// A dark or vivid ground is part of the picture, as in a stamp; only white is taken from that.
bool IsPhotographedPaper(HostArgb ground)
{
    const auto [least, most] = std::minmax({RedOf(ground), GreenOf(ground), BlueOf(ground)});
    return BrightnessOf(ground) >= kDarkestPaper && BrightnessOf(ground) < kCleanGround &&
           least * 100 >= most * kMostVividPaper;
}

Bitmap FindInk(const Bitmap& picture)
{
    auto [cells, grain] = MeasureGround(picture);
    const HostArgb usual = Percentile(Sample(cells, cells.Bounds(), 1), 50, BrightnessOf);
    if (!IsPhotographedPaper(usual)) {
        const Bitmap white(picture.Width(), picture.Height(), kBitmapMask8, kArgbWhite);
        return InkMask(picture, white, kFaintestInk);
    }
    // No shadow is this deep: such a cell is a blot of ink.
    cells.ChangePixels(
        [&](HostArgb cell) { return BrightnessOf(cell) < BrightnessOf(usual) / 2 ? usual : cell; });
    const Bitmap paper = cells.Stretched(picture.Width(), picture.Height());
    return WithoutSpecks(InkMask(picture, paper, 2 * kFaintestInk + std::min(grain, kInkRamp)));
}

} // namespace

HOST_IMPLEMENTATION(int, HostSignObjMakeTransparent,
                    (HostBitmap picture, HostBitmap* result, int, int, int, const float* opacity))
{
    Bitmap ink = Use(picture).Converted(kBitmapArgb);
    ink.SetAlphaMask(FindInk(ink));
    const float share = opacity ? std::clamp(*opacity, 0.0f, 1.0f) : 1;
    ink.ChangePixels([&](HostArgb pixel) {
        return WithAlpha(pixel, static_cast<int>(static_cast<float>(AlphaOf(pixel)) * share));
    });
    *result = GiveNew<HostBitmap>(std::move(ink));
    return true;
}

} // namespace editor
