// Where bitmaps meet the engine, which keeps alpha multiplied into the colours.

#include "platform/editor/graphics/bitmap.h"
#include "platform/editor/graphics/color.h"
#include "platform/editor/graphics/device.h"

#include <algorithm>

namespace editor {
namespace {

// `space` is passed as a function because the engine's device colour spaces are looked up with a
// context, which exists only inside Engine. The result has samples of its own.
PixmapRef InColorSpace(fz_pixmap* pixmap, fz_colorspace* (*space)(fz_context*))
{
    return PixmapRef(Engine([&](fz_context* ctx) {
        return fz_convert_pixmap(ctx, pixmap, space(ctx), nullptr, nullptr, fz_default_color_params,
                                 /*keep_alpha=*/1);
    }));
}

// The engine's view of the bitmap's own memory.
PixmapRef ViewOf(Bitmap& bitmap, POINT origin = {})
{
    // The view borrows the bytes and does not free them, so the bitmap must outlive it and keep
    // its storage. Every format of four bytes is declared as having alpha, kBitmapRgb32 too, which
    // is why ToEngineAlpha has to fill that byte.
    return PixmapRef(Engine([&](fz_context* ctx) {
        fz_pixmap* view = fz_new_pixmap_with_data(
            ctx, bitmap.IsMask() ? fz_device_gray(ctx) : fz_device_bgr(ctx), bitmap.Width(),
            bitmap.Height(), nullptr, BytesPerPixel(bitmap.Format()) == 4, bitmap.Pitch(),
            bitmap.Row(0));
        // With an origin of (100, 200), what the engine draws at (105, 203) lands in column 5 of
        // row 3.
        view->x = origin.x;
        view->y = origin.y;
        return view;
    }));
}

// Makes the fourth byte of each pixel what the engine takes it for.
void ToEngineAlpha(Bitmap& bitmap)
{
    if (bitmap.HasAlpha()) {
        bitmap.ChangePixels(Premultiplied);
    } else if (bitmap.Format() == kBitmapRgb32) {
        // Row(Height()) is one past the last row and serves only as the end mark.
        uint8_t* const end = bitmap.Row(bitmap.Height());
        for (uint8_t* pixel = bitmap.Row(0); pixel != end; pixel += 4)
            pixel[3] = kAlphaOpaque;
    }
}

// Undoes Premultiplied, with rounding: at alpha 128 a value of 128 is stored as 64 and comes back
// as 128, but at alpha 3 a value of 100 is stored as 1 and comes back as 85. Zero alpha is handled
// apart, since it would divide by zero and its colour is lost anyway.
HostArgb Unpremultiplied(HostArgb color)
{
    const int alpha = AlphaOf(color);
    if (alpha == kAlphaOpaque)
        return color;
    if (alpha == 0)
        return kArgbTransparent;
    const auto divide = [&](int value) { return std::min(255, (value * 255 + alpha / 2) / alpha); };
    return Argb(alpha, divide(RedOf(color)), divide(GreenOf(color)), divide(BlueOf(color)));
}

// kBitmapRgb32 needs no step back, because ReadPixel ignores its fourth byte.
void FromEngineAlpha(Bitmap& bitmap)
{
    if (bitmap.HasAlpha())
        bitmap.ChangePixels(Unpremultiplied);
}

Bitmap CopyOfSamples(const fz_pixmap& pixmap, int format)
{
    Bitmap bitmap(pixmap.w, pixmap.h, format);
    // `n` counts alpha along with the colours, so a pixmap with extra channels such as spot
    // colours is refused here before its rows are copied at the wrong width.
    if (pixmap.n != BytesPerPixel(format))
        throw EngineError("the picture has channels that no bitmap has");
    for (int y = 0; y < pixmap.h; ++y)
        std::copy_n(pixmap.samples + y * pixmap.stride, bitmap.Pitch(), bitmap.Row(y));
    FromEngineAlpha(bitmap);
    return bitmap;
}

} // namespace

Bitmap Bitmap::FromPixmap(fz_pixmap* pixmap)
{
    if (!pixmap->colorspace)
        return CopyOfSamples(*pixmap, kBitmapMask8);
    // Blue, green, red is the byte order that ReadPixel expects, so the rows can be copied as they
    // are.
    const PixmapRef bgr = InColorSpace(pixmap, fz_device_bgr);
    return CopyOfSamples(*bgr, bgr->alpha ? kBitmapArgb : kBitmapRgb24);
}

Bitmap Bitmap::FromImage(fz_image* image)
{
    // Tested before decoding, which would otherwise allocate the whole picture before the
    // constructor of Bitmap could refuse it.
    if (!IsSoundBitmapSize(image->w, image->h))
        throw EngineError("the picture is too large");
    const PixmapRef pixmap(Engine([&](fz_context* ctx) {
        return fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr);
    }));
    return FromPixmap(pixmap.get());
}

PixmapRef Bitmap::ToPixmap() const
{
    if (IsMask()) {
        Bitmap copy = *this;
        // The view needs a bitmap that is not const, hence the copy. That copy ends with this
        // function, and the conversion gives the returned pixmap samples that do not depend on it.
        return InColorSpace(ViewOf(copy).get(), fz_device_gray);
    }
    // In one pass, since the preview of a signature is made from its picture on every move.
    const bool alpha = HasAlpha();
    PixmapRef pixmap(Engine([&](fz_context* ctx) {
        return fz_new_pixmap(ctx, fz_device_rgb(ctx), m_width, m_height, nullptr, alpha);
    }));
    for (int y = 0; y < m_height; ++y) {
        uint8_t* out = pixmap->samples + static_cast<ptrdiff_t>(y) * pixmap->stride;
        for (int x = 0; x < m_width; ++x) {
            const HostArgb color = alpha ? Premultiplied(Pixel(x, y)) : Pixel(x, y);
            *out++ = static_cast<uint8_t>(RedOf(color));
            *out++ = static_cast<uint8_t>(GreenOf(color));
            *out++ = static_cast<uint8_t>(BlueOf(color));
            if (alpha)
                *out++ = static_cast<uint8_t>(AlphaOf(color));
        }
    }
    return pixmap;
}

ImageRef Bitmap::ToImage() const
{
    const PixmapRef pixmap = ToPixmap();
    ImageRef image(Engine(
        [&](fz_context* ctx) { return fz_new_image_from_pixmap(ctx, pixmap.get(), nullptr); }));
    // Asks the engine to smooth the picture when it is scaled.
    image->interpolate = 1;
    return image;
}

void Bitmap::Draw(const Painter& paint, POINT origin)
{
    if (Empty())
        return;
    const PixmapRef view = ViewOf(*this, origin);
    // View and device are made while the pixels are still in their own form, so a failure up to
    // here leaves nothing to undo.
    const DeviceRef device(
        Engine([&](fz_context* ctx) { return fz_new_draw_device(ctx, fz_identity, view.get()); }));
    ToEngineAlpha(*this);
    try {
        Engine([&](fz_context* ctx) {
            paint(ctx, device.get());
            // Closing finishes the drawing, so it has to happen before the alpha is divided out
            // again.
            fz_close_device(ctx, device.get());
        });
    } catch (...) {
        // Whatever was painted before the failure stays, but the pixels must return to plain alpha
        // or later reads would take them for darker colours.
        FromEngineAlpha(*this);
        throw;
    }
    FromEngineAlpha(*this);
}

Bitmap Bitmap::Stretched(int width, int height) const
{
    // An empty bitmap asked for size 0 by 0 is not copied but goes on to the constructor, which
    // throws.
    if (!Empty() && width == m_width && height == m_height)
        return *this;
    const auto result = std::make_shared<Bitmap>(width, height, m_format);
    // The temporary Device is gone at the end of this statement, before the pixels are moved out.
    Device(result).DrawBitmap(*this, result->Bounds());
    return std::move(*result);
}

} // namespace editor
