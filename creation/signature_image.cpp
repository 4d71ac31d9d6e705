#include "creation/signature_image.h"

#include <cmath>

namespace {

constexpr int kLevels = 256;
constexpr uint32_t kBlackOpaque = 0xFF000000;
// Enough rounds for any histogram; the threshold settles long before.
constexpr int kMostRounds = 256;

// The grey level of a pixel laid on white, from its blue, green, red and alpha bytes.
int GreyOf(const uint8_t* pixel)
{
    const int alpha = pixel[3];
    const auto onWhite = [alpha](int channel) {
        return (channel * alpha + 255 * (255 - alpha)) / 255;
    };
    return (onWhite(pixel[2]) * 299 + onWhite(pixel[1]) * 587 + onWhite(pixel[0]) * 114) / 1000;
}

// The mean level of [from, to), or nothing when no pixel lies there.
bool MeanOf(const GreyHistogram& histogram, int from, int to, double& mean)
{
    uint64_t count = 0;
    uint64_t sum = 0;
    for (int level = from; level < to; ++level) {
        count += histogram[level];
        sum += histogram[level] * static_cast<uint64_t>(level);
    }
    if (count == 0)
        return false;
    mean = static_cast<double>(sum) / static_cast<double>(count);
    return true;
}

} // namespace

int FindIsodataThreshold(const GreyHistogram& histogram)
{
    double mean = 0;
    if (!MeanOf(histogram, 0, kLevels, mean))
        return kLevels / 2;
    int threshold = static_cast<int>(std::lround(mean));
    for (int round = 0; round < kMostRounds; ++round) {
        double below = 0;
        double above = 0;
        const bool hasBelow = MeanOf(histogram, 0, threshold + 1, below);
        const bool hasAbove = MeanOf(histogram, threshold + 1, kLevels, above);
        if (!hasBelow || !hasAbove)
            break;
        const int next = static_cast<int>(std::lround((below + above) / 2));
        if (next == threshold)
            break;
        threshold = next;
    }
    return threshold;
}

HostBitmapGuard BinarizeSignature(HostBitmap source)
{
    if (!source || HostBitmapGetWidth(source) <= 0 || HostBitmapGetHeight(source) <= 0)
        return {};
    HostBitmapGuard picture(HostBitmapCloneConvert(source, kBitmapArgb, nullptr));
    if (!picture)
        return {};
    const int width = HostBitmapGetWidth(picture.get());
    const int height = HostBitmapGetHeight(picture.get());
    const int pitch = HostBitmapGetPitch(picture.get());
    uint8_t* pixels = HostBitmapGetBuffer(picture.get());

    GreyHistogram histogram{};
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            ++histogram[GreyOf(row + 4 * x)];
    }
    const int threshold = FindIsodataThreshold(histogram);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = row + 4 * x;
            const bool ink = GreyOf(pixel) < threshold;
            const uint32_t value = ink ? kBlackOpaque : kArgbTransparent;
            pixel[0] = static_cast<uint8_t>(value);
            pixel[1] = static_cast<uint8_t>(value >> 8);
            pixel[2] = static_cast<uint8_t>(value >> 16);
            pixel[3] = static_cast<uint8_t>(value >> 24);
        }
    }
    return picture;
}
