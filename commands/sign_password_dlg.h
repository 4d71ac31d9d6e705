// Asks for the password of a protected signature. DoModal returns 1 only after the exact password
// was entered; the user may try any number of times.

#pragma once

#include "platform/toolkit/edit.h"
#include "plugin/base/plugin_dialog.h"

class CSignPasswordDlg : public CPluginDialog {
public:
    CSignPasswordDlg(std::wstring expected, HWND parent);

private:
    bool InitializeControls() override;
    void OnPasswordChanged(const std::wstring& text);
    void OnOK();

    TesselLib::Button* m_pOkButton = nullptr;
    TesselLib::Edit* m_pPasswordEdit = nullptr;
    TesselLib::Label* m_pErrorLabel = nullptr;
    std::wstring m_strExpected;
};
