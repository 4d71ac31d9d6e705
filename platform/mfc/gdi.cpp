#include "platform/mfc/gdi.h"

CMemDC::CMemDC(HDC target, const RECT& rect)
    : m_hTarget(target), m_rect(rect), m_hDC(CreateCompatibleDC(target)),
      m_hBitmap(CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top))
{
    SelectObject(m_hDC, m_hBitmap);
    SetWindowOrgEx(m_hDC, rect.left, rect.top, nullptr);
    Copy(m_hDC, m_hTarget);
}

CMemDC::~CMemDC()
{
    Copy(m_hTarget, m_hDC);
    DeleteDC(m_hDC);
    DeleteObject(m_hBitmap);
}

void CMemDC::Copy(HDC to, HDC from) const
{
    BitBlt(to, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top,
           from, m_rect.left, m_rect.top, SRCCOPY);
}
