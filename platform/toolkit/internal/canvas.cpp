/*
 * Paints into a 32-bit bitmap in memory and hands the result to a target DC in one copy. Shapes
 * are described by a signed distance function, negative inside, which FillShape evaluates at the
 * centre of every pixel in reach and turns into a blend share, giving smooth edges. Text goes
 * through GDI into the same bitmap, so pending GDI work is flushed before pixels are touched
 * directly. The measuring functions at the end need no canvas.
 */
#include "platform/toolkit/internal/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/toolkit/internal/style.h"

namespace TesselLib {
namespace {

constexpr double kPixelCenter = 0.5;

// A bitmap's pixels hold blue where a colour holds red.
std::uint32_t SwapRedAndBlue(std::uint32_t color)
{
    // RGB puts its first argument in the lowest byte, so 0x00332211 becomes 0x00112233. The top
    // byte is dropped, and a second swap restores the order.
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

// Negative inside the shape.
double DistanceToRoundedRect(double x, double y, const Rect& rect, int radius)
{
    // The radius is limited to half the shorter side. Doubling before dividing keeps halves: a
    // height of 5 with radius 4 gives a corner of 2.5.
    const double corner = std::min({radius * 2, rect.Width(), rect.Height()}) / 2.0;
    const double dx = std::max(rect.left + corner - x, x - rect.right + corner);
    const double dy = std::max(rect.top + corner - y, y - rect.bottom + corner);
    // Only in a corner region are both differences positive, and there the distance to the arc's
    // centre counts; elsewhere the nearest side decides. In a 10 by 10 rectangle at the origin
    // with radius 2, the point (0.5, 5) has dx 1.5 and dy -3, so the result is 1.5 - 2 = -0.5.
    const double outside = dx > 0 && dy > 0 ? std::hypot(dx, dy) : std::max(dx, dy);
    return outside - corner;
}

double DistanceToSegment(double x, double y, Point from, Point to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // Keeps the division valid when both ends coincide. Distinct integer points are at least 1
    // apart, so real segments are unaffected.
    const double lengthSquared = std::max(dx * dx + dy * dy, 1.0);
    const double along =
        std::clamp(((x - from.x) * dx + (y - from.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(x - from.x - along * dx, y - from.y - along * dy);
}

} // namespace

Canvas::Canvas(Size size, RGBColor background) : m_size(size), m_dc(CreateCompatibleDC(nullptr))
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.width;
    // A negative height makes the rows run from top to bottom, which the index y * width + x in
    // FillShape relies on.
    format.bmiHeader.biHeight = -size.height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    m_bitmap = CreateDIBSection(m_dc, &format, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pixels),
                                nullptr, 0);
    // With an empty size the loops in FillShape have no pixels to visit, so the null m_pixels is
    // not dereferenced there.
    if (!m_bitmap) {
        m_size = {};
        return;
    }
    SelectObject(m_dc, m_bitmap);
    std::fill_n(m_pixels, size.width * size.height, SwapRedAndBlue(background.ToColorRef()));
}

Canvas::~Canvas()
{
    // The DC goes first, because a bitmap cannot be deleted while it is selected into one.
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
}

template <class Distance>
void Canvas::FillShape(const Rect& bounds, RGBColor color, Distance distanceAt)
{
    // GDI may still hold batched drawing, such as text; it has to land before the pixels are read
    // and blended here.
    GdiFlush();
    const RGBColor source = SwapRedAndBlue(color.ToColorRef());
    // Clipping to the canvas keeps the index inside the bitmap, since bounds may start below zero
    // or end past the edge.
    for (int y = std::max(bounds.top, 0); y < std::min(bounds.bottom, m_size.height); ++y) {
        for (int x = std::max(bounds.left, 0); x < std::min(bounds.right, m_size.width); ++x) {
            // The edge ramp is one pixel wide: distance -0.5 or less gives full coverage, 0 gives
            // one half, and 0.5 or more gives nothing.
            const double coverage =
                std::min(kPixelCenter - distanceAt(x + kPixelCenter, y + kPixelCenter), 1.0);
            std::uint32_t& pixel = m_pixels[y * m_size.width + x];
            if (coverage > 0)
                pixel = Mix(pixel, source, coverage * color.Alpha() / 255).value;
        }
    }
}

void Canvas::FillRoundedRect(const Rect& rect, int radius, RGBColor color)
{
    FillShape(rect, color,
              [&](double x, double y) { return DistanceToRoundedRect(x, y, rect, radius); });
}

void Canvas::FrameRoundedRect(const Rect& rect, int radius, int lineWidth, RGBColor color)
{
    const double half = lineWidth / 2.0;
    FillShape(rect, color, [&](double x, double y) {
        // Measures from the middle of the line, which lies half a width inside the outline. With a
        // width of 2, distances 0 and -2 both give 0, the line's two edges, and -1 gives -1, its
        // middle.
        return std::abs(DistanceToRoundedRect(x, y, rect, radius) + half) - half;
    });
}

void Canvas::StrokePolyline(std::span<const Point> points, double lineWidth, RGBColor color)
{
    // Makes room for half the line and its soft edge. It also gives a horizontal or vertical
    // segment, whose box is otherwise empty, some pixels to visit.
    const int margin = static_cast<int>(lineWidth) + 1;
    for (size_t i = 1; i < points.size(); ++i) {
        const Point from = points[i - 1];
        const Point to = points[i];
        const Rect box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                       std::max(from.y, to.y)};
        FillShape(box.Deflated(-margin, -margin), color, [&](double x, double y) {
            return DistanceToSegment(x, y, from, to) - lineWidth / 2;
        });
    }
}

void Canvas::WriteText(const std::wstring& text, const Rect& rect, HFONT font, RGBColor color,
                       UINT format)
{
    const HGDIOBJ previous = SelectObject(m_dc, font);
    SetBkMode(m_dc, TRANSPARENT);
    // GDI takes the colour in its own order, so there is no swap here as there is for direct pixel
    // writes.
    SetTextColor(m_dc, color.ToColorRef());
    RECT area = rect.ToRECT();
    DrawTextW(m_dc, text.c_str(), -1, &area, format | DT_NOPREFIX);
    SelectObject(m_dc, previous);
}

void Canvas::CopyTo(HDC target, Point corner) const
{
    // A layout of 0 switches mirroring off for the copy; the target's own layout is put back
    // afterwards.
    const DWORD layout = SetLayout(target, 0);
    BitBlt(target, corner.x, corner.y, m_size.width, m_size.height, m_dc, 0, 0, SRCCOPY);
    SetLayout(target, layout);
}

Size MeasureText(const std::wstring& text, HFONT font, UINT format, int width)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    RECT area{0, 0, width, 0};
    // An empty text still stands on a line.
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &area,
              format | DT_CALCRECT | DT_NOPREFIX);
    DeleteDC(dc);
    return {text.empty() ? 0 : area.right, area.bottom};
}

Rect CenteredTextLine(const Rect& frame, HFONT font, int padding)
{
    const int margin = std::max((frame.Height() - MeasureText(L"", font).height) / 2, 0);
    // The padding stops at half the width, so the left side cannot pass the right one in a narrow
    // frame.
    return frame.Deflated(std::min(padding, frame.Width() / 2), margin);
}

} // namespace TesselLib
