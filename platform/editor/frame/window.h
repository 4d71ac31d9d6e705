// The base of the editor's own windows, and the measures that they share. [UI thread]

#pragma once

#include <windows.h>

#include <string>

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

class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    HWND Hwnd() const { return m_window; }
    RECT ClientRect() const;
    void Repaint() const { InvalidateRect(m_window, nullptr, FALSE); }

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

    // Hands what it does not serve to this base version. An exception is traced and dropped.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
};

// WS_EX_LAYOUTRTL when the UI runs right to left, else 0.
DWORD LayoutStyle();

} // namespace editor
