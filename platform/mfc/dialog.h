// A dialog from a template among the module's resources. [the window's thread]

#pragma once

#include "platform/mfc/wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, HWND parent = nullptr);

    // Centred over its parent. IDOK, IDCANCEL (also for WM_CLOSE), or below 1 when it cannot open.
    INT_PTR DoModal();
    // Modeless, and hidden unless the template says otherwise.
    bool Create(HWND parent);

protected:
    // Binds members to the template's controls with BindControl.
    virtual void DoDataExchange() {}
    // Overrides call this first. TRUE gives the focus to the first control.
    virtual BOOL OnInitDialog();
    virtual void OnOK() { EndDialog(GetSafeHwnd(), IDOK); }
    virtual void OnCancel() { EndDialog(GetSafeHwnd(), IDCANCEL); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BindControl(int controlId, CWnd& control);

private:
    static INT_PTR CALLBACK AttachAtStart(HWND window, UINT message, WPARAM, LPARAM self);
    void CenterOverParent();

    UINT m_nTemplateId;
    HWND m_hParent;
    bool m_bModal = false;
};

using CDialogEx = CDialog;
