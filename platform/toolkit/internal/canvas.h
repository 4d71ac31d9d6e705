// The off-screen picture in which an element is painted before it reaches the screen in one copy.
// It smooths the edges of its few shapes itself, because not every GDI+ does.

#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/toolkit/appearance.h"
#include "platform/toolkit/geometry.h"

namespace TesselLib {

class Canvas {
public:
    Canvas(Size size, RGBColor background);
    Canvas(const Canvas&) = delete;
    ~Canvas();

    HDC GetDC() const { return m_dc; }
    Rect GetBounds() const { return {0, 0, m_size.width, m_size.height}; }

    void FillRoundedRect(const Rect& rect, int radius, RGBColor color);
    // The line lies inside `rect`.
    void FrameRoundedRect(const Rect& rect, int radius, int lineWidth, RGBColor color);
    void StrokePolyline(std::span<const Point> points, double lineWidth, RGBColor color);
    void WriteText(const std::wstring& text, const Rect& rect, HFONT font, RGBColor color,
                   UINT format);

    // As painted, even when `target` is mirrored.
    void CopyTo(HDC target, Point corner = {}) const;

private:
    template <class Distance>
    void FillShape(const Rect& bounds, RGBColor color, Distance distanceAt);

    Size m_size;
    HDC m_dc;
    HBITMAP m_bitmap;
    std::uint32_t* m_pixels = nullptr;
};

// The room that `text` takes, wrapped at `width` when `format` has DT_WORDBREAK.
Size MeasureText(const std::wstring& text, HFONT font, UINT format = 0, int width = 0);

// The strip in the middle of `frame` that one line of text needs.
Rect CenteredTextLine(const Rect& frame, HFONT font, int padding);

// DrawText flags that begin a line where the reader does.
inline UINT LeadingEdgeFormat(bool mirrored)
{
    return mirrored ? DT_RIGHT | DT_RTLREADING : DT_LEFT;
}

} // namespace TesselLib
