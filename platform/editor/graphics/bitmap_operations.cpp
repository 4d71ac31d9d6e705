/*
 * Answers the host's calls on bitmaps by passing them to Bitmap. Use finds the object behind a
 * handle, and GiveNew puts a new object behind a new handle, which HostBitmapDestroy releases.
 * Calls that return a bitmap leave their source as it was, while Create, Clear, Transfer and
 * ApplyAlphaMask change the object behind the handle they are given. The two colour calls and the
 * search for the content box work on plain values and need no handle.
 */
#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/bitmap.h"
#include "platform/editor/graphics/color.h"

#include <algorithm>

namespace editor {
namespace {

Bitmap Clipped(const Bitmap& bitmap, const RECT* clip)
{
    return bitmap.Cropped(clip ? *clip : bitmap.Bounds());
}

// An alpha of 256 would otherwise be shifted out of the top byte and come back as 0, fully
// transparent.
int ClampAlpha(int alpha)
{
    return std::clamp(alpha, 0, kAlphaOpaque);
}

template <class Change>
void ChangeAlpha(Bitmap& bitmap, Change change)
{
    if (!bitmap.HasAlpha())
        bitmap = bitmap.Converted(kBitmapArgb);
    bitmap.ChangePixels([&](HostArgb pixel) { return WithAlpha(pixel, change(AlphaOf(pixel))); });
}

} // namespace

HOST_IMPLEMENTATION(HostArgb, HostColorMakeArgb, (int alpha, COLORREF color))
{
    return ArgbFromColorRef(ClampAlpha(alpha), color);
}

HOST_IMPLEMENTATION(HostArgb, HostColorArgbEncode, (int alpha, COLORREF color))
{
    return ArgbFromColorRef(ClampAlpha(alpha), color);
}

// The handle stands for an empty bitmap, with no size and no buffer, until HostBitmapCreate fills
// it.
HOST_IMPLEMENTATION(HostBitmap, HostBitmapNew, ())
{
    return GiveNew<HostBitmap>();
}

HOST_IMPLEMENTATION(void, HostBitmapDestroy, (HostBitmap bitmap))
{
    Release(bitmap);
}

HOST_IMPLEMENTATION(int, HostBitmapCreate,
                    (HostBitmap bitmap, int width, int height, int format, const uint8_t* pixels,
                     int pitch))
{
    // Built aside and moved in at the end, so a refused size or format leaves the old bitmap in
    // place.
    Bitmap created(width, height, format);
    if (pixels) {
        // A pitch of 0 means rows without padding. Three pixels of kBitmapRgb24 take 9 bytes; a
        // caller whose rows are padded to 12 has to pass 12. A negative pitch walks backwards from
        // the row at `pixels`.
        const ptrdiff_t step = pitch ? pitch : created.Pitch();
        for (int y = 0; y < height; ++y)
            std::copy_n(pixels + y * step, created.Pitch(), created.Row(y));
    }
    Use(bitmap) = std::move(created);
    return true;
}

HOST_IMPLEMENTATION(int, HostBitmapGetWidth, (HostBitmap bitmap))
{
    return Use(bitmap).Width();
}

HOST_IMPLEMENTATION(int, HostBitmapGetHeight, (HostBitmap bitmap))
{
    return Use(bitmap).Height();
}

HOST_IMPLEMENTATION(int, HostBitmapGetFormat, (HostBitmap bitmap))
{
    return Use(bitmap).Format();
}

HOST_IMPLEMENTATION(int, HostBitmapGetBpp, (HostBitmap bitmap))
{
    return BytesPerPixel(Use(bitmap).Format()) * 8;
}

HOST_IMPLEMENTATION(int, HostBitmapGetPitch, (HostBitmap bitmap))
{
    return Use(bitmap).Pitch();
}

// Points into the bitmap itself, top row first and without padding. The pointer goes stale when
// the bitmap is destroyed or gets new storage, as in HostBitmapCreate.
HOST_IMPLEMENTATION(uint8_t*, HostBitmapGetBuffer, (HostBitmap bitmap))
{
    return Use(bitmap).Empty() ? nullptr : Use(bitmap).Row(0);
}

HOST_IMPLEMENTATION(int, HostBitmapHasAlpha, (HostBitmap bitmap))
{
    return Use(bitmap).HasAlpha();
}

HOST_IMPLEMENTATION(int, HostBitmapIsAlphaMask, (HostBitmap bitmap))
{
    return Use(bitmap).IsMask();
}

HOST_IMPLEMENTATION(void, HostBitmapClear, (HostBitmap bitmap, HostArgb color))
{
    Use(bitmap).Clear(color);
}

// A bitmap without alpha becomes kBitmapArgb, so its format, pitch and buffer may differ
// afterwards.
HOST_IMPLEMENTATION(int, HostBitmapApplyAlphaMask, (HostBitmap bitmap, HostBitmap mask))
{
    Use(bitmap).SetAlphaMask(Use(mask));
    return true;
}

// Null tells the caller that there is no alpha, where AlphaMask itself would give a mask that is
// opaque throughout.
HOST_IMPLEMENTATION(HostBitmap, HostBitmapGetAlphaMask, (HostBitmap bitmap))
{
    return Use(bitmap).HasAlpha() ? GiveNew<HostBitmap>(Use(bitmap).AlphaMask()) : nullptr;
}

HOST_IMPLEMENTATION(int, HostBitmapTransfer,
                    (HostBitmap target, int x, int y, int width, int height, HostBitmap source,
                     int sourceX, int sourceY, int))
{
    Use(target).Transfer({x, y, x + width, y + height}, Use(source), {sourceX, sourceY});
    return true;
}

HOST_IMPLEMENTATION(HostBitmap, HostBitmapStretchTo,
                    (HostBitmap bitmap, int width, int height, int, const RECT* clip))
{
    // Stretching comes first, so `clip` is in pixels of the stretched picture: for 100 by 100
    // stretched to 200 by 200, a clip of {0, 0, 100, 100} keeps the top left quarter.
    return GiveNew<HostBitmap>(Clipped(Use(bitmap).Stretched(width, height), clip));
}

HOST_IMPLEMENTATION(HostBitmap, HostBitmapClone, (HostBitmap bitmap, const RECT* clip))
{
    return GiveNew<HostBitmap>(Clipped(Use(bitmap), clip));
}

HOST_IMPLEMENTATION(HostBitmap, HostBitmapCloneConvert,
                    (HostBitmap bitmap, int format, const RECT* clip))
{
    // Clipped first, so that only the kept pixels are converted.
    return GiveNew<HostBitmap>(Clipped(Use(bitmap), clip).Converted(format));
}

HOST_IMPLEMENTATION(int, HostDibUtilGetContentBox,
                    (const uint8_t* pixels, int format, int width, int height, int pitch, int,
                     HostArgb background, int, int, HostFloatRect* box))
{
    if (!pixels || !box)
        return false;
    // Starts inside out, so that the first pixel found sets all four edges. Right and bottom are
    // exclusive: a lone pixel at column 3, row 4 gives left 3, right 4, top 4, bottom 5.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y, pixels += pitch) {
        for (int x = 0; x < width; ++x) {
            const HostArgb pixel = ReadPixel(pixels + x * BytesPerPixel(format), format);
            // Compares what would be seen, so a fully transparent pixel counts as background
            // whatever its colour. LaidOn gives opaque colours, hence the opaque background on the
            // other side.
            if (LaidOn(background, pixel) == WithAlpha(background, kAlphaOpaque))
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    *box = {};
    // Without content left is still not below right, and the box stays zero; the call succeeds all
    // the same.
    if (left < right) {
        *box = {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
                static_cast<float>(top)};
    }
    return true;
}

} // namespace editor
