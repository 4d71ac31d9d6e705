// Making and judging host bitmaps in tests.

#pragma once

#include "platform/editor/graphics/bitmap.h"

#include <array>

namespace test {

// Left, top, right, bottom; the last two lie just outside.
using Box = std::array<int, 4>;

// A picture of one colour with a block of another, as a plug-in would hold it.
HostBitmapGuard BlockPicture(int width, int height, HostArgb ground, Box block, HostArgb ink);

const editor::Bitmap& PixelsOf(const HostBitmapGuard& bitmap);

// Around everything that is not wholly transparent; all zero when there is nothing.
Box VisibleBox(const editor::Bitmap& bitmap);

// The largest difference in any channel, alpha included.
int ColorDistance(HostArgb a, HostArgb b);
// The commonest colour, taken as opaque, of the pixels that are more than half opaque and not near
// white; 0 when there are none.
HostArgb MainInk(const editor::Bitmap& bitmap);
// The largest ColorDistance of two pixels at one place; -1 when the sizes differ.
int PictureDistance(const editor::Bitmap& a, const editor::Bitmap& b);

// The colour of the first opaque ink from the left of a gallery cell, where no badge stands; 0 for
// a blank picture.
HostArgb InkFromLeft(const editor::Bitmap& picture);
// The cloud badge, in the top-right corner, which only the default signature's cells carry.
bool HasBadge(const editor::Bitmap& picture);

} // namespace test
