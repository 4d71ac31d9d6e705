/*
 * Holds the pixel storage of a Bitmap and the work done on it without the engine. The constructor
 * refuses unknown formats and unsound sizes, so the operations that make a bitmap here inherit
 * that check by constructing their result first. Converted and Cropped then fill it through
 * Transfer, which clips to both bitmaps and translates between formats. SetAlphaMask also needs
 * Stretched, which does use the engine.
 */
#include "platform/editor/graphics/bitmap.h"

#include "platform/editor/graphics/color.h"

#include <algorithm>
#include <cstring>

namespace editor {
namespace {

constexpr int64_t kMaxSide = 32'000;
// Room for a camera's largest pictures and for a 600 DPI scan.
constexpr int64_t kMaxPixels = 64 << 20;

bool IsKnownFormat(int format)
{
    return format == kBitmapRgb24 || format == kBitmapRgb32 || format == kBitmapMask8 ||
           format == kBitmapArgb;
}

// The steps of one axis of a transfer that stay inside both bitmaps.
struct Overlap {
    int64_t first, end;
};

// Steps count from the corner of the transfer, not of a bitmap. With to -5, toEnd 10, a target of
// 100 and a source of 8 read from 0, first is 5 and end is 8, so target columns 0 to 2 get source
// columns 5 to 7. When nothing overlaps, end is not above first.
Overlap OverlapOf(int64_t to, int64_t toEnd, int targetSize, int64_t from, int sourceSize)
{
    return {std::max({int64_t{0}, -to, -from}),
            std::min({toEnd - to, targetSize - to, sourceSize - from})};
}

} // namespace

bool IsSoundBitmapSize(int64_t width, int64_t height)
{
    // The sides are bounded before they are multiplied, so the product cannot overflow.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

Bitmap::Bitmap(int width, int height, int format)
    : m_width(width), m_height(height), m_format(format)
{
    if (!IsKnownFormat(format) || !IsSoundBitmapSize(width, height))
        throw std::invalid_argument("no bitmap has this size and format");
    // The new bytes are zero, which reads as transparent in kBitmapArgb and as black in the other
    // formats.
    m_pixels.resize(static_cast<size_t>(Pitch()) * static_cast<size_t>(height));
}

Bitmap::Bitmap(int width, int height, int format, HostArgb color) : Bitmap(width, height, format)
{
    Clear(color);
}

void Bitmap::Clear(HostArgb color)
{
    for (int x = 0; x < m_width; ++x)
        SetPixel(x, 0, color);
    // Only the first row goes through SetPixel; the others copy its finished bytes.
    for (int y = 1; y < m_height; ++y)
        std::copy_n(Row(0), Pitch(), Row(y));
}

void Bitmap::Transfer(const RECT& area, const Bitmap& source, POINT from)
{
    const Overlap columns = OverlapOf(area.left, area.right, m_width, from.x, source.m_width);
    const Overlap rows = OverlapOf(area.top, area.bottom, m_height, from.y, source.m_height);
    // Pixels of these formats read and write as the same bytes; the fourth byte of kBitmapRgb32
    // is not, since it is written opaque.
    if (source.m_format == m_format && (m_format == kBitmapArgb || m_format == kBitmapRgb24)) {
        // A negative width would turn into a huge size_t in memcpy. Rows need no such test, since
        // their loop just does not run.
        if (columns.end <= columns.first)
            return;
        const int size = BytesPerPixel(m_format);
        for (int64_t y = rows.first; y < rows.end; ++y) {
            std::memcpy(Row(static_cast<int>(area.top + y)) + (area.left + columns.first) * size,
                        source.Row(static_cast<int>(from.y + y)) + (from.x + columns.first) * size,
                        static_cast<size_t>(columns.end - columns.first) * size);
        }
        return;
    }
    for (int64_t y = rows.first; y < rows.end; ++y) {
        for (int64_t x = columns.first; x < columns.end; ++x) {
            SetPixel(static_cast<int>(area.left + x), static_cast<int>(area.top + y),
                     source.Pixel(static_cast<int>(from.x + x), static_cast<int>(from.y + y)));
        }
    }
}

Bitmap Bitmap::Converted(int format) const
{
    Bitmap result(m_width, m_height, format);
    result.Transfer(Bounds(), *this, {});
    return result;
}

Bitmap Bitmap::Cropped(const RECT& area) const
{
    const RECT bounds = Bounds();
    RECT kept;
    IntersectRect(&kept, &area, &bounds);
    // Without overlap IntersectRect leaves an empty rectangle, and this constructor throws.
    Bitmap result(kept.right - kept.left, kept.bottom - kept.top, m_format);
    result.Transfer(result.Bounds(), *this, {kept.left, kept.top});
    return result;
}

// Colours are made opaque before they are stored, or SetPixel would lay them on white: a fully
// transparent red stays red here but turns white in Converted.
Bitmap Bitmap::ColorsAlone() const
{
    Bitmap colors(m_width, m_height, kBitmapRgb24);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x)
            colors.SetPixel(x, y, WithAlpha(Pixel(x, y), kAlphaOpaque));
    }
    return colors;
}

Bitmap Bitmap::AlphaMask() const
{
    Bitmap mask(m_width, m_height, kBitmapMask8);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x)
            mask.Row(y)[x] = static_cast<uint8_t>(AlphaOf(Pixel(x, y)));
    }
    return mask;
}

void Bitmap::SetAlphaMask(const Bitmap& mask)
{
    // Fitting comes first, so a mask that cannot be stretched throws while this bitmap is still
    // unchanged. The mask counts by brightness, and it replaces any alpha already there.
    const Bitmap fitted = mask.Stretched(m_width, m_height);
    if (!HasAlpha())
        *this = Converted(kBitmapArgb);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x)
            SetPixel(x, y, WithAlpha(Pixel(x, y), BrightnessOf(fitted.Pixel(x, y))));
    }
}

} // namespace editor
