// Confirms the deletion of the default signature, and offers to delete it from the user's account
// as well. DoModal returns 1 to delete.

#pragma once

#include "plugin/base/plugin_dialog.h"

class CDeleteSignPromptDlg : public CPluginDialog {
public:
    explicit CDeleteSignPromptDlg(HWND parent);

    bool AlsoFromAccount() const { return m_bAlsoFromAccount; }

private:
    bool InitializeControls() override;
    void OnOK();

    bool m_bAlsoFromAccount = false;
};
