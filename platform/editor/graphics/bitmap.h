// Pixels in memory: what stands behind a HostBitmap, laid out as platform/sdk/bitmap.h tells.
// A value: a copy has pixels of its own. Failures are exceptions.
//
//     Bitmap page(width, height, kBitmapRgb32, kArgbWhite);
//     page.Draw([&](fz_context* ctx, fz_device* device) { fz_run_page(ctx, ..., device, ...); });
//     page.Blit(dc, left, top);

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/editor/engine/engine.h"
#include "platform/editor/graphics/color.h"
#include "platform/sdk/bitmap.h"

#include <cstring>
#include <functional>
#include <vector>

namespace editor {

// Runs inside Engine, whose rule about destructors holds for it. It does not close the device.
using Painter = std::function<void(fz_context* ctx, fz_device* device)>;

// False for a size without area, and for one that no real picture has.
bool IsSoundBitmapSize(int64_t width, int64_t height);

// The pixel at `bytes`, in one of the kBitmap formats. A mask reads as opaque grey.
// The accessors of single pixels are defined here, where loops over every pixel can have them
// inlined: the preview of a signature goes through them on every move of the pointer.
inline HostArgb ReadPixel(const uint8_t* bytes, int format)
{
    if (format == kBitmapMask8)
        return Argb(kAlphaOpaque, *bytes, *bytes, *bytes);
    return Argb(format == kBitmapArgb ? bytes[3] : kAlphaOpaque, bytes[2], bytes[1], bytes[0]);
}

constexpr int BytesPerPixel(int format)
{
    return (format & 0xFF) / 8;
}

class Bitmap {
public:
    // Without pixels.
    Bitmap() = default;
    // Throws for an unknown format or an unsound size.
    Bitmap(int width, int height, int format);
    Bitmap(int width, int height, int format, HostArgb color);

    // kBitmapMask8 for a pixmap of alpha alone, kBitmapArgb for colour with alpha, else
    // kBitmapRgb24.
    static Bitmap FromPixmap(fz_pixmap* pixmap);
    // The same for an image's own samples, without its soft mask.
    static Bitmap FromImage(fz_image* image);
    // A copy for the engine: RGB with any alpha multiplied in, or grey for a mask.
    PixmapRef ToPixmap() const;
    ImageRef ToImage() const;

    bool Empty() const { return m_pixels.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    RECT Bounds() const { return {0, 0, m_width, m_height}; }
    int Format() const { return m_format; }
    bool HasAlpha() const { return m_format == kBitmapArgb; }
    bool IsMask() const { return m_format == kBitmapMask8; }
    int Pitch() const { return m_width * BytesPerPixel(m_format); }
    uint8_t* Row(int y) { return m_pixels.data() + static_cast<ptrdiff_t>(y) * Pitch(); }
    const uint8_t* Row(int y) const { return const_cast<Bitmap*>(this)->Row(y); }

    HostArgb Pixel(int x, int y) const
    {
        return ReadPixel(Row(y) + x * BytesPerPixel(m_format), m_format);
    }
    // Without an alpha channel the colour is laid on white; a mask takes its brightness.
    void SetPixel(int x, int y, HostArgb color)
    {
        if (!HasAlpha())
            color = LaidOn(kArgbWhite, color);
        uint8_t* const bytes = Row(y) + x * BytesPerPixel(m_format);
        if (IsMask())
            *bytes = static_cast<uint8_t>(BrightnessOf(color));
        else if (m_format == kBitmapRgb24)
            std::memcpy(bytes, &color, 3);
        else
            std::memcpy(bytes, &color, 4);
    }
    void Clear(HostArgb color);

    // Replaces every pixel by `change(pixel)`.
    template <class Change>
    void ChangePixels(Change change)
    {
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x)
                SetPixel(x, y, change(Pixel(x, y)));
        }
    }

    // Replaces the pixels of `area` by the source's from `from` on, as far as both have them.
    void Transfer(const RECT& area, const Bitmap& source, POINT from);
    Bitmap Converted(int format) const;
    Bitmap Cropped(const RECT& area) const;
    Bitmap Stretched(int width, int height) const;

    // The two halves of a picture with alpha, as a PDF image keeps them.
    Bitmap ColorsAlone() const;
    Bitmap AlphaMask() const;
    void SetAlphaMask(const Bitmap& mask);

    // Lets the engine draw over the pixels; the top-left one has the coordinates `origin`.
    void Draw(const Painter& paint, POINT origin = {});
    // Shows the pixels at their own size, blended by their alpha.
    void Blit(HDC dc, int left, int top) const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_format = 0;
    std::vector<uint8_t> m_pixels;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostBitmap, editor::Bitmap);
