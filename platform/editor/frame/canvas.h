// Painting of the editor's own controls: their colours, font and icons, and a canvas that reaches
// the screen in one copy. Rectangles are client coordinates, also in a mirrored window, where text
// and pictures still come out the right way round. [UI thread]

#pragma once

#include "platform/editor/frame/window.h"
#include "platform/editor/graphics/gdi.h"

#include <string>

namespace editor {

namespace colors {
inline constexpr COLORREF kSurface = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kChrome = RGB(0xF4, 0xF3, 0xF6);
inline constexpr COLORREF kDesk = RGB(0xDD, 0xDC, 0xE2);
inline constexpr COLORREF kLine = RGB(0xDA, 0xD9, 0xDF);
inline constexpr COLORREF kHover = RGB(0xEC, 0xEA, 0xF0);
inline constexpr COLORREF kChosen = RGB(0xF3, 0xE3, 0xF2);
inline constexpr COLORREF kText = RGB(0x2B, 0x2B, 0x30);
inline constexpr COLORREF kQuietText = RGB(0x6E, 0x6E, 0x78);
inline constexpr COLORREF kDisabledText = RGB(0xA8, 0xA8, 0xAE);
COLORREF Accent();
} // namespace colors

// In the controls' font.
int TextWidth(const std::wstring& text);

// The picture icons/NAME at that many pixels each way; empty when there is none.
const Bitmap& Icon(const std::wstring& name, int size);

void FillSolid(HDC dc, const RECT& rect, COLORREF color);

// BeginPaint and EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND window) : m_window(window) { BeginPaint(window, &m_paint); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    ~PaintScope() { EndPaint(m_window, &m_paint); }

    HDC Dc() const { return m_paint.hdc; }
    const RECT& Area() const { return m_paint.rcPaint; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
};

// Narrows what a context draws on while it lasts.
class ClipScope {
public:
    ClipScope(HDC dc, const RECT& rect) : m_dc(dc), m_saved(SaveDC(dc))
    {
        IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;
    ~ClipScope() { RestoreDC(m_dc, m_saved); }

private:
    HDC m_dc;
    int m_saved;
};

// Off-screen pixels to draw on.
struct BackBuffer {
    explicit BackBuffer(SIZE pixels);

    const SIZE size;
    const GdiObject<HBITMAP> bitmap;
    const MemoryDc dc{bitmap.get()};
};

enum class Glyph { Up, Down, More, Back, Forward, Cross };

// Answers a WM_PAINT. The whole client area is to be drawn.
class Canvas {
public:
    static constexpr UINT kLineOfText = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

    explicit Canvas(HWND window);
    ~Canvas();

    void Fill(const RECT& rect, COLORREF color) const;
    void FillRounded(const RECT& rect, COLORREF color) const;
    void FillRounded(const RECT& rect, COLORREF color, COLORREF border) const;
    void Text(const std::wstring& text, const RECT& rect, COLORREF color,
              UINT format = kLineOfText) const;
    // These two go in the middle of the rectangle. A picture that is too large is shrunk.
    void Picture(const Bitmap& picture, const RECT& rect, bool faded = false) const;
    void Mark(Glyph glyph, const RECT& rect, COLORREF color) const;

private:
    RECT OnScreen(const RECT& rect) const;

    const PaintScope m_paint;
    const BackBuffer m_buffer;
    const bool m_mirrored;
};

} // namespace editor
