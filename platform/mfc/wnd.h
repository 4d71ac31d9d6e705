// A window as an object. A derived class overrides the handlers it needs, or WindowProc for
// messages of its own. The object destroys its window, and outlives one that others destroy.
// No exception leaves a handler. [the window's thread]

#pragma once

#include <windows.h>

#include <string>

class CWnd {
public:
    // The message in which a parent hands a drawing request back to its owner-drawn control.
    static constexpr UINT kReflectedDrawItem = WM_USER + 0x1C00 + WM_DRAWITEM;

    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Calls no handler: a class that needs its OnDestroy calls DestroyWindow in its own destructor.
    virtual ~CWnd();

    // Takes over a window that somebody else has made.
    bool SubclassWindow(HWND window);
    void DestroyWindow();

    // Null while there is no window.
    HWND GetSafeHwnd() const { return m_hWnd; }

    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    void ShowWindow(int command) { ::ShowWindow(m_hWnd, command); }
    std::wstring GetText() const;
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    // In the parent's client coordinates for a child, otherwise in the screen's.
    void MoveWindow(const RECT& rect);
    void Invalidate();
    void AddStyle(DWORD style, DWORD extendedStyle = 0);

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // These replace the window's own handling. A null brush leaves the colours to the window.
    virtual void OnPaint();
    virtual HBRUSH OnCtlColor(HDC) { return nullptr; }
    // For a control with an owner-drawn style, whose parent is a CWnd too.
    virtual void DrawItem(const DRAWITEMSTRUCT&) {}

    // These come before the window's own handling.
    virtual void OnSize(UINT /*type*/, int /*width*/, int /*height*/) {}
    virtual void OnMouseMove(UINT /*flags*/, POINT) {}
    virtual void OnLButtonDown(UINT /*flags*/, POINT) {}
    virtual void OnDestroy() {}

private:
    friend class CWndRef;

    static LRESULT CALLBACK Dispatch(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR self);
    // Hands a drawing request back to the control that it is for; true when that drew it.
    static bool Reflect(const DRAWITEMSTRUCT& item, WPARAM wParam);
    HWND Detach();

    HWND m_hWnd = nullptr;
};

// Stands for somebody else's window where an interface wants an object, and leaves it as it is.
class CWndRef : public CWnd {
public:
    explicit CWndRef(HWND window) { m_hWnd = window; }
    ~CWndRef() override { m_hWnd = nullptr; }
};

// A static control of a dialog template.
class CStatic : public CWnd {};

// A plain window that draws nothing.
class CView : public CWnd {
public:
    // Without WS_CHILD in the style, `parent` is the owner and may be null.
    bool Create(const wchar_t* name, DWORD style, const RECT& rect, HWND parent);
};
