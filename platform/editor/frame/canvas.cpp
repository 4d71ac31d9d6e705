/*
 * Draws a control into an off-screen bitmap as large as the client area and copies it to the
 * window when the Canvas is destroyed. Callers give unmirrored rectangles, which OnScreen flips
 * for a right-to-left window, so the final copy is made with the window's own mirroring off. Solid
 * fills, text and pictures go through GDI, while rounded shapes and marks are paths drawn by a
 * Device on the same bitmap. The font and the icons are made at first use and then kept.
 */
#include "platform/editor/frame/canvas.h"
#include "platform/editor/core/files.h"
#include "platform/editor/graphics/codecs.h"
#include "platform/editor/graphics/color.h"
#include "platform/editor/graphics/path.h"
#include "platform/editor/skin/skin.h"

#include <algorithm>
#include <map>

namespace editor {
namespace {

constexpr int kFontSize = 12;
constexpr int kCornerRadius = 4;
constexpr int kIconFileSize = 32;

HFONT ControlFont()
{
    static const GdiObject<HFONT> font([] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        // A negative height asks for the height of the characters rather than of the cell. The
        // font is made once, so it keeps the scale of the first call.
        metrics.lfMessageFont.lfHeight = -Scaled(kFontSize);
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }());
    return font.get();
}

SIZE ClientSize(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

HBITMAP MakeSection(SIZE size)
{
    // CreateDIBSection refuses an empty size, so a window without a client area still gets a
    // bitmap of one pixel.
    const BITMAPINFO info = DibInfo(std::max(size.cx, 1L), std::max(size.cy, 1L));
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

Path RoundedRectangle(const RECT& rect)
{
    // Half of each side is the limit, so that neighbouring corners never overlap: with a scaled
    // radius of 4, a box of 10 by 6 gets min(4, 5, 3) = 3.
    const auto radius =
        static_cast<float>(std::min({Scaled(kCornerRadius), Width(rect) / 2, Height(rect) / 2}));
    const fz_rect box = fz_rect_from_irect({rect.left, rect.top, rect.right, rect.bottom});
    const fz_point corners[] = {
        {box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
    // The direction of the edge that leads to each corner, clockwise.
    const fz_point edges[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // Measured from the corner, not from the arc's end: 1 - 0.552, with which a Bezier curve comes
    // close to a quarter circle.
    constexpr float kControlShare = 0.448f;

    Path path;
    for (int i = 0; i < 4; ++i) {
        const auto along = [&](fz_point edge, float distance) {
            return fz_point{corners[i].x + edge.x * distance, corners[i].y + edge.y * distance};
        };
        // The first corner is the top left, reached going up and left going right: its arc runs
        // from (x0, y0 + radius) to (x0 + radius, y0). The lines between arcs come from the next
        // corner's kPathLineTo; the left edge is closed by the fill.
        const fz_point in = edges[i];
        const fz_point out = edges[(i + 1) % 4];
        path.points.push_back({along(in, -radius), i == 0 ? kPathMoveTo : kPathLineTo});
        path.points.push_back({along(in, -radius * kControlShare), kPathBezierTo});
        path.points.push_back({along(out, radius * kControlShare), kPathBezierTo});
        path.points.push_back({along(out, radius), kPathBezierTo});
    }
    return path;
}

// Around the origin, for 96 DPI.
Path GlyphPath(Glyph glyph)
{
    constexpr int kTo = kPathLineTo;
    switch (glyph) {
    case Glyph::Up:
        return {{{{-4, 2}}, {{0, -2}, kTo}, {{4, 2}, kTo}}};
    case Glyph::Down:
        return {{{{-4, -2}}, {{0, 2}, kTo}, {{4, -2}, kTo}}};
    case Glyph::More:
        return {{{{-4, -3.5}}, {{4, -3.5}, kTo}, {{-4, 0}}, {{0, 4}, kTo}, {{4, 0}, kTo}}};
    case Glyph::Back:
        return {{{{2, -4}}, {{-2, 0}, kTo}, {{2, 4}, kTo}}};
    case Glyph::Forward:
        return {{{{-2, -4}}, {{2, 0}, kTo}, {{-2, 4}, kTo}}};
    case Glyph::Cross:
        return {{{{-4, -4}}, {{4, 4}, kTo}, {{4, -4}}, {{-4, 4}, kTo}}};
    }
    return {};
}

Bitmap ShrunkToFit(const Bitmap& picture, const RECT& rect)
{
    // The 1.0 keeps small pictures from growing. A picture of 64 by 32 in a box of 16 by 16 gets
    // min(1, 0.25, 0.5) and becomes 16 by 8. The picture must not be empty, as its sides are
    // divisors; Picture sees to that.
    const double scale =
        std::min({1.0, 1.0 * Width(rect) / picture.Width(), 1.0 * Height(rect) / picture.Height()});
    if (scale == 1)
        return picture;
    return picture.Stretched(std::max(1, static_cast<int>(picture.Width() * scale)),
                             std::max(1, static_cast<int>(picture.Height() * scale)));
}

} // namespace

COLORREF colors::Accent()
{
    return The<Skin>().colors.at(L"Accent_color");
}

int TextWidth(const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(MemoryDc(ControlFont()).get(), text.c_str(),
                          static_cast<int>(text.size()), &size);
    return size.cx;
}

const Bitmap& Icon(const std::wstring& name, int size)
{
    static std::map<std::pair<std::wstring, int>, Bitmap> icons;
    // The entry is made before the file is read, so a missing icon stays as an empty bitmap and is
    // not looked for again. References into a std::map stay valid as others are added.
    const auto [icon, isNew] = icons.try_emplace({name, size});
    if (isNew) {
        const std::wstring file = name + (size > kIconFileSize ? L"@2x.png" : L".png");
        if (const auto bytes = ReadWholeFile(ProgramFolder() / L"icons" / file))
            icon->second = DecodeImage(*bytes).Stretched(size, size);
    }
    return icon->second;
}

void FillSolid(HDC dc, const RECT& rect, COLORREF color)
{
    SetDCBrushColor(dc, color);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

BackBuffer::BackBuffer(SIZE pixels) : size(pixels), bitmap(MakeSection(pixels)) {}

Canvas::Canvas(HWND window)
    : m_paint(window), m_buffer(ClientSize(window)),
      m_mirrored(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL)
{
    SelectObject(m_buffer.dc.get(), ControlFont());
    SetBkMode(m_buffer.dc.get(), TRANSPARENT);
}

Canvas::~Canvas()
{
    // The buffer already holds mirrored positions, so a mirrored layout here would flip the
    // picture and its text a second time. This body runs before m_paint is destroyed, so the copy
    // comes before EndPaint.
    const DWORD layout = SetLayout(m_paint.Dc(), 0);
    BitBlt(m_paint.Dc(), 0, 0, m_buffer.size.cx, m_buffer.size.cy, m_buffer.dc.get(), 0, 0,
           SRCCOPY);
    SetLayout(m_paint.Dc(), layout);
}

RECT Canvas::OnScreen(const RECT& rect) const
{
    if (!m_mirrored)
        return rect;
    // Left and right trade places: in a client area 200 wide, 10 to 50 becomes 150 to 190.
    return {m_buffer.size.cx - rect.right, rect.top, m_buffer.size.cx - rect.left, rect.bottom};
}

void Canvas::Fill(const RECT& rect, COLORREF color) const
{
    FillSolid(m_buffer.dc.get(), OnScreen(rect), color);
}

void Canvas::FillRounded(const RECT& rect, COLORREF color) const
{
    if (IsRectEmpty(&rect))
        return;
    Device device(m_buffer.dc.get());
    RoundedRectangle(OnScreen(rect))
        .Fill(device, fz_identity, ArgbFromColorRef(kAlphaOpaque, color));
}

void Canvas::FillRounded(const RECT& rect, COLORREF color, COLORREF border) const
{
    // The border is the whole shape in its colour, of which the inset fill leaves only the rim
    // showing. If the inset leaves nothing, the second call draws nothing.
    FillRounded(rect, border);
    FillRounded(Inflated(rect, -Scaled(1)), color);
}

void Canvas::Text(const std::wstring& text, const RECT& rect, COLORREF color, UINT format) const
{
    // DT_LEFT is zero, so flipping DT_RIGHT turns left into right and back; centred text keeps its
    // place.
    if (m_mirrored)
        format = (format & DT_CENTER ? format : format ^ DT_RIGHT) | DT_RTLREADING;
    RECT place = OnScreen(rect);
    SetTextColor(m_buffer.dc.get(), color);
    DrawTextW(m_buffer.dc.get(), text.c_str(), -1, &place, format | DT_NOPREFIX);
}

void Canvas::Picture(const Bitmap& picture, const RECT& rect, bool faded) const
{
    if (picture.Empty())
        return;
    Bitmap shown = ShrunkToFit(picture, rect);
    if (faded) {
        shown = shown.Converted(kBitmapArgb);
        shown.ChangePixels([](HostArgb pixel) {
            const int grey = BrightnessOf(pixel);
            // Two fifths of the opacity remain: an alpha of 255 becomes 102.
            return Argb(AlphaOf(pixel) * 2 / 5, grey, grey, grey);
        });
    }
    const RECT place = Centred(OnScreen(rect), shown.Width(), shown.Height());
    shown.Blit(m_buffer.dc.get(), place.left, place.top);
}

void Canvas::Mark(Glyph glyph, const RECT& rect, COLORREF color) const
{
    // A box of no size, centred, gives the middle point, which is the glyph's origin.
    const RECT middle = Centred(OnScreen(rect), 0, 0);
    const float scale = static_cast<float>(ScreenDpi()) / USER_DEFAULT_SCREEN_DPI;
    // The negative horizontal scale makes Back and Forward point the other way in a mirrored
    // window.
    const fz_matrix matrix{
        m_mirrored ? -scale : scale,   0, 0, scale, static_cast<float>(middle.left),
        static_cast<float>(middle.top)};
    fz_stroke_state pen = fz_default_stroke_state;
    pen.linewidth = 1.3f;
    Device device(m_buffer.dc.get());
    GlyphPath(glyph).Stroke(device, matrix, ArgbFromColorRef(kAlphaOpaque, color), pen);
}

} // namespace editor
