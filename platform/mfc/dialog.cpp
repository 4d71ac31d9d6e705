#include "platform/mfc/dialog.h"

#include "platform/mfc/win_app.h"

#include <algorithm>

namespace {

// Where a length begins that is centred between two edges, and kept between two limits.
LONG CenteredStart(LONG length, LONG from, LONG to, LONG lowest, LONG highest)
{
    return std::max(lowest, std::min((from + to - length) / 2, highest - length));
}

} // namespace

CDialog::CDialog(UINT templateId, HWND parent) : m_nTemplateId(templateId), m_hParent(parent) {}

INT_PTR CDialog::DoModal()
{
    m_bModal = true;
    return DialogBoxParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nTemplateId), m_hParent,
                           AttachAtStart, reinterpret_cast<LPARAM>(this));
}

bool CDialog::Create(HWND parent)
{
    m_bModal = false;
    return CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nTemplateId), parent,
                              AttachAtStart, reinterpret_cast<LPARAM>(this));
}

INT_PTR CDialog::AttachAtStart(HWND window, UINT message, WPARAM wParam, LPARAM self)
{
    if (message != WM_INITDIALOG || !reinterpret_cast<CDialog*>(self)->SubclassWindow(window))
        return FALSE;
    // Sent again, so that it takes the road of every later message.
    return SendMessageW(window, message, wParam, self);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        if (m_bModal)
            CenterOverParent();
        return OnInitDialog();
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        OnOK();
    else if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
        OnCancel();
    else
        return CWnd::WindowProc(message, wParam, lParam);
    return 0;
}

BOOL CDialog::OnInitDialog()
{
    DoDataExchange();
    return TRUE;
}

void CDialog::BindControl(int controlId, CWnd& control)
{
    control.SubclassWindow(GetDlgItem(GetSafeHwnd(), controlId));
}

void CDialog::CenterOverParent()
{
    const HWND owner = GetWindow(GetSafeHwnd(), GW_OWNER);
    MONITORINFO monitor{.cbSize = sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcWork;
    RECT over = screen;
    if (owner)
        ::GetWindowRect(owner, &over);

    RECT rect = GetWindowRect();
    OffsetRect(&rect, -rect.left, -rect.top);
    OffsetRect(&rect, CenteredStart(rect.right, over.left, over.right, screen.left, screen.right),
               CenteredStart(rect.bottom, over.top, over.bottom, screen.top, screen.bottom));
    MoveWindow(rect);
}
