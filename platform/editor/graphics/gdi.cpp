/*
 * Moves pictures between Bitmap and GDI in both directions. On the way out, Blit copies opaque
 * bitmaps straight to the context and sends the others through a premultiplied DIB section and
 * AlphaBlend. On the way in, GDI converts the host's DIB to a 32-bit section, whose fourth byte is
 * judged before the pixels are copied into a Bitmap. Both directions rely on the layout that
 * DibInfo describes.
 */
#include "platform/editor/graphics/gdi.h"

#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/color.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace editor {
namespace {

struct DibSection {
    DibSection(int width, int height)
    {
        if (!IsSoundBitmapSize(width, height))
            throw std::invalid_argument("no bitmap has this size");
        const BITMAPINFO info = DibInfo(width, height);
        void* bits = nullptr;
        handle.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!handle)
            throw std::bad_alloc();
        pixels = {static_cast<HostArgb*>(bits), static_cast<size_t>(width * height)};
    }

    GdiObject<HBITMAP> handle;
    // Points into memory that belongs to `handle`, so it must not be used once that bitmap is
    // deleted.
    std::span<HostArgb> pixels;
};

// A DIB does not say whether its fourth byte is alpha, and in a screenshot it is arbitrary. It is
// believed only where ignoring it would put the picture on a black ground.
bool HasTransparentGround(std::span<const HostArgb> pixels)
{
    const auto shows = [](HostArgb pixel) { return AlphaOf(pixel) != 0; };
    // True if the first pixel is all zero, some pixel has alpha, and no pixel has colour without
    // alpha. Zero followed by opaque blue passes; zero followed by blue with alpha 0 does not.
    // front() needs at least one pixel.
    return pixels.front() == 0 && std::ranges::any_of(pixels, shows) &&
           std::ranges::all_of(pixels, [&](HostArgb pixel) { return pixel == 0 || shows(pixel); });
}

} // namespace

MemoryDc::MemoryDc(HGDIOBJ selected) : m_dc(CreateCompatibleDC(nullptr))
{
    if (!m_dc)
        throw std::bad_alloc();
    if (selected)
        SelectObject(m_dc, selected);
}

BITMAPINFO DibInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height tells GDI that the first row in memory is the top one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return info;
}

GdiObject<HBITMAP> ToDibSection(const Bitmap& bitmap)
{
    DibSection section(bitmap.Width(), bitmap.Height());
    // Rows of 32-bit pixels have no padding, so one iterator can run through all of them.
    auto next = section.pixels.begin();
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x)
            *next++ = Premultiplied(bitmap.Pixel(x, y));
    }
    // A member of a local is not moved implicitly, and this owner cannot be copied.
    return std::move(section.handle);
}

void Bitmap::Blit(HDC dc, int left, int top) const
{
    if (Empty())
        return;
    if (m_format == kBitmapRgb32) {
        // The pixels are read as one block from the first row on, so the rows must follow each
        // other without gaps.
        const BITMAPINFO info = DibInfo(m_width, m_height);
        StretchDIBits(dc, left, top, m_width, m_height, 0, 0, m_width, m_height, Row(0), &info,
                      DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    const GdiObject<HBITMAP> section = ToDibSection(*this);
    // Declared after the section, so the context is deleted first and no longer holds the bitmap
    // when that is deleted in turn.
    const MemoryDc source(section.get());
    AlphaBlend(dc, left, top, m_width, m_height, source.get(), 0, 0, m_width, m_height,
               {AC_SRC_OVER, 0, kAlphaOpaque, AC_SRC_ALPHA});
}

HOST_IMPLEMENTATION(HostBitmap, HostGdiBitmapFromDib, (const BITMAPINFO* header, const void* bits))
{
    if (!header || !bits || header->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const BITMAPINFOHEADER& dib = header->bmiHeader;
    // Widened to 64 bits because the absolute value of the smallest int does not fit in an int.
    if (!IsSoundBitmapSize(dib.biWidth, std::abs(int64_t{dib.biHeight})))
        return nullptr;
    const int height = std::abs(dib.biHeight);
    const DibSection section(dib.biWidth, height);
    if (SetDIBits(MemoryDc().get(), section.handle.get(), 0, static_cast<UINT>(height), bits,
                  header, DIB_RGB_COLORS) <= 0)
        return nullptr;
    // GDI may batch its work, so it has to finish before the pixels are read directly.
    GdiFlush();

    const bool alpha = dib.biBitCount == 32 && HasTransparentGround(section.pixels);
    Bitmap bitmap(dib.biWidth, height, alpha ? kBitmapArgb : kBitmapRgb32);
    std::ranges::copy(std::as_bytes(section.pixels), reinterpret_cast<std::byte*>(bitmap.Row(0)));
    return GiveNew<HostBitmap>(std::move(bitmap));
}

} // namespace editor
