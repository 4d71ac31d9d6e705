// Turning a photo or scan of a signature into clean ink. [any thread]

#pragma once

#include "platform/sdk/bitmap.h"

#include <array>
#include <cstdint>

// Counts of pixels by grey level. Sums are 64 bits wide, so no scan is too large.
using GreyHistogram = std::array<uint64_t, 256>;

// The level that splits the histogram into two classes whose means it lies halfway between (the
// iterative intermediate-means method). 128 for an empty histogram.
int FindIsodataThreshold(const GreyHistogram& histogram);

// Black ink where the picture, laid on white, is darker than its threshold; transparent elsewhere.
// Empty for a picture without pixels.
HostBitmapGuard BinarizeSignature(HostBitmap source);
