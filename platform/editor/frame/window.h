// The base of the editor's own windows, and the measures that they share. [UI thread]

#pragma once

#include <windows.h>

#include <cstdlib>
#include <memory>

namespace editor {

// The screen's pixels to an inch.
int ScreenDpi();

// A length written for 96 DPI, in the screen's pixels.
int Scaled(int length);

inline int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

inline int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

inline RECT Inflated(RECT rect, int by)
{
    InflateRect(&rect, by, by);
    return rect;
}

inline RECT Moved(RECT rect, int x, int y)
{
    OffsetRect(&rect, x, y);
    return rect;
}

inline RECT Union(const RECT& a, const RECT& b)
{
    RECT both{};
    UnionRect(&both, &a, &b);
    return both;
}

inline RECT Intersection(const RECT& a, const RECT& b)
{
    RECT common{};
    IntersectRect(&common, &a, &b);
    return common;
}

inline POINT MiddleOf(const RECT& rect)
{
    return {rect.left + Width(rect) / 2, rect.top + Height(rect) / 2};
}

// A rectangle of that size in the middle of `around`.
inline RECT Centred(const RECT& around, int width, int height)
{
    const int left = around.left + (Width(around) - width) / 2;
    const int top = around.top + (Height(around) - height) / 2;
    return {left, top, left + width, top + height};
}

// The position that a mouse message carries.
inline POINT PointOf(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// Whether the pointer has gone further from a press than a hand trembles.
inline bool IsDrag(POINT press, POINT now)
{
    return std::abs(now.x - press.x) >= GetSystemMetrics(SM_CXDRAG) ||
           std::abs(now.y - press.y) >= GetSystemMetrics(SM_CYDRAG);
}

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND Hwnd() const { return m_window; }
    RECT ClientRect() const;
    void Place(const RECT& rect) const;
    void Repaint() const { InvalidateRect(m_window, nullptr, FALSE); }
    void Repaint(const RECT& part) const { InvalidateRect(m_window, &part, FALSE); }

protected:
    Window() = default;

    struct Creation {
        const wchar_t* className;
        DWORD style;
        DWORD extendedStyle = 0;
        HWND parent = nullptr;
        UINT classStyle = 0;
    };
    // Throws on failure. OnMessage hears nothing of the creation, nor of the destruction.
    void Create(const Creation& creation);

    // Asks for one WM_MOUSELEAVE.
    void TrackMouseLeave() const;

    // Hands what it does not serve to this base version. An exception is traced and dropped.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
};

// A message may close the very frame or tab whose window is handling it. This keeps such an object
// until the editor's outermost handler has returned.
void KeepWhileDispatching(std::shared_ptr<void> object);

// WS_EX_LAYOUTRTL when the UI runs right to left, else 0.
DWORD LayoutStyle();

} // namespace editor
