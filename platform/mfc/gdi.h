// Owners of device contexts and fonts. Each converts to the handle that it holds.

#pragma once

#include <windows.h>

// The context of one WM_PAINT message.
class CPaintDC {
public:
    explicit CPaintDC(HWND window) : m_hWnd(window) { BeginPaint(m_hWnd, &m_paint); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    ~CPaintDC() { EndPaint(m_hWnd, &m_paint); }

    operator HDC() const { return m_paint.hdc; }

private:
    HWND m_hWnd;
    PAINTSTRUCT m_paint{};
};

// An off-screen copy of a rectangle of `target`, in the same coordinates. What is drawn into it
// reaches the target in one piece when the object goes.
class CMemDC {
public:
    CMemDC(HDC target, const RECT& rect);
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;
    ~CMemDC();

    operator HDC() const { return m_hDC; }

private:
    void Copy(HDC to, HDC from) const;

    HDC m_hTarget;
    RECT m_rect;
    HDC m_hDC;
    HBITMAP m_hBitmap;
};

class CFont {
public:
    explicit CFont(const LOGFONTW& description) : m_hFont(CreateFontIndirectW(&description)) {}
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    ~CFont() { DeleteObject(m_hFont); }

    operator HFONT() const { return m_hFont; }

private:
    HFONT m_hFont;
};
