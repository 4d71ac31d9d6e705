// Bitmaps, their files, and colours. [any thread; many may read a bitmap, one may change it]
//
// Rows run from the top and are not padded. A pixel's bytes are blue, green, red and, in 32 bits,
// alpha, which is not multiplied into the colour. A change to a format without alpha lays the
// picture on white. Every bitmap that an operation here returns belongs to the caller.

#pragma once

#include "platform/sdk/file_stream.h"
#include "platform/sdk/geometry.h"

#include <windows.h>

HOST_HANDLE(HostBitmap);
// A picture as a decoder hands it out; it is released like any bitmap.
using HostBitmapSource = HostBitmap;

// 0xAARRGGBB.
using HostArgb = uint32_t;
inline constexpr HostArgb kArgbWhite = 0xFFFFFFFF;
inline constexpr HostArgb kArgbTransparent = 0x00FFFFFF;
inline constexpr int kAlphaOpaque = 255;

// The low byte is the number of bits to a pixel.
inline constexpr int kBitmapRgb24 = 0x18;
inline constexpr int kBitmapRgb32 = 0x20;
inline constexpr int kBitmapMask8 = 0x108;
inline constexpr int kBitmapArgb = 0x220;

inline constexpr int kBitmapChannelAlpha = 8;

HOST_FAMILY(Color, 80);
// Two names for one conversion.
HOST_OPERATION(Color, 0, HostArgb, HostColorMakeArgb, (int alpha, COLORREF color));
HOST_OPERATION(Color, 1, HostArgb, HostColorArgbEncode, (int alpha, COLORREF color));

HOST_FAMILY(Bitmap, 81);
// A bitmap without pixels: 0 by 0, with a null buffer.
HOST_OPERATION(Bitmap, 0, HostBitmap, HostBitmapNew, ());
HOST_OPERATION(Bitmap, 1, void, HostBitmapDestroy, (HostBitmap bitmap));
// Gives it new pixels: zeros, or a copy of `pixels`. Fails for an empty or absurd size.
HOST_OPERATION(Bitmap, 2, int, HostBitmapCreate,
               (HostBitmap bitmap, int width, int height, int format, const uint8_t* pixels,
                int pitch));
HOST_OPERATION(Bitmap, 3, int, HostBitmapGetWidth, (HostBitmap bitmap));
HOST_OPERATION(Bitmap, 4, int, HostBitmapGetHeight, (HostBitmap bitmap));
HOST_OPERATION(Bitmap, 5, int, HostBitmapGetFormat, (HostBitmap bitmap));
HOST_OPERATION(Bitmap, 6, int, HostBitmapGetBpp, (HostBitmap bitmap));
HOST_OPERATION(Bitmap, 7, int, HostBitmapGetPitch, (HostBitmap bitmap));
// Valid until the size or the format changes.
HOST_OPERATION(Bitmap, 8, uint8_t*, HostBitmapGetBuffer, (HostBitmap bitmap));
HOST_OPERATION(Bitmap, 9, int, HostBitmapHasAlpha, (HostBitmap bitmap));
HOST_OPERATION(Bitmap, 10, int, HostBitmapIsAlphaMask, (HostBitmap bitmap));
HOST_OPERATION(Bitmap, 11, void, HostBitmapClear, (HostBitmap bitmap, HostArgb color));
// Gives a bitmap an alpha channel, when it has none, from the mask, which is stretched when its
// size differs.
HOST_OPERATION(Bitmap, 14, int, HostBitmapApplyAlphaMask, (HostBitmap bitmap, HostBitmap mask));
// A new mask; null for a bitmap without alpha.
HOST_OPERATION(Bitmap, 15, HostBitmap, HostBitmapGetAlphaMask, (HostBitmap bitmap));
// Replaces the target's pixels, alpha included, as far as the area lies in both bitmaps.
HOST_OPERATION(Bitmap, 16, int, HostBitmapTransfer,
               (HostBitmap target, int x, int y, int width, int height, HostBitmap source,
                int sourceX, int sourceY, int flags));
// A null clip takes the whole picture. A bitmap without pixels has no copy.
HOST_OPERATION(Bitmap, 17, HostBitmap, HostBitmapStretchTo,
               (HostBitmap bitmap, int width, int height, int flags, const RECT* clip));
HOST_OPERATION(Bitmap, 18, HostBitmap, HostBitmapClone, (HostBitmap bitmap, const RECT* clip));
HOST_OPERATION(Bitmap, 19, HostBitmap, HostBitmapCloneConvert,
               (HostBitmap bitmap, int format, const RECT* clip));
// PNG, JPEG, BMP, GIF or TIFF (its first picture); null for anything else, and for an absurd size.
HOST_OPERATION(Bitmap, 23, HostBitmap, HostBitmapLoadFromStream, (HostFileStream stream));
HOST_OPERATION(Bitmap, 24, HostBitmap, HostBitmapLoadFromFile, (const wchar_t* path));

HOST_FAMILY(DibUtil, 83);
// The box of the pixels that change the background when laid on it; all zero when there are none.
// Its rows count downwards, so `top` is less than `bottom`; `right` and `bottom` lie just outside.
HOST_OPERATION(DibUtil, 0, int, HostDibUtilGetContentBox,
               (const uint8_t* pixels, int format, int width, int height, int pitch, int,
                HostArgb background, int, int, HostFloatRect* box));

HOST_FAMILY(Encode, 84);
// PNG. The caller gives the bytes back with HostEncodeFree.
HOST_OPERATION(Encode, 0, int, HostEncodeBitmap,
               (HostBitmap bitmap, uint8_t** bytes, uint32_t* size, int, int));
HOST_OPERATION(Encode, 1, void, HostEncodeFree, (uint8_t * bytes));
HOST_OPERATION(Encode, 2, int, HostBmpFileSave, (HostBitmap bitmap, const wchar_t* path));

HOST_FAMILY(GdiBitmap, 85);
// The caller has made sure that the colour table, the masks and the bits are all there.
HOST_OPERATION(GdiBitmap, 0, HostBitmap, HostGdiBitmapFromDib,
               (const BITMAPINFO* header, const void* bits));

using HostBitmapGuard = HostGuard<HostBitmap, HostBitmapDestroy>;
using HostEncodedBytesGuard = HostGuard<uint8_t*, HostEncodeFree>;
