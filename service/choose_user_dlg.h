// Asks for which of several companies the user wants to act. [UI thread]

#pragma once

#include "platform/toolkit/scroll_bar.h"
#include "plugin/base/plugin_dialog.h"
#include "service/account_list_view.h"

class ChooseUserDlg : public CPluginDialog {
public:
    // The accounts must outlive the dialog.
    ChooseUserDlg(const std::vector<UserAccountEntry>& accounts, HWND parent);

    // An id that no account has changes nothing.
    void SelectUserById(const std::wstring& companyId);
    // It lies outside the list only when that is empty.
    int GetSelectedRow() const { return m_nSelected; }

protected:
    bool InitializeControls() override;

private:
    int Count() const { return static_cast<int>(m_vecAccounts.size()); }
    int LastFirstRow() const;
    TesselLib::Rect GetListRect() const;

    void SetUpScrollBar();
    void OnEvent(const TesselLib::Event& event);
    void OnShow();
    void OnPaint(HDC dc) const;
    void OnMousePress(TesselLib::Point point);
    void OnWheel(const TesselLib::WheelEvent& wheel);

    const std::vector<UserAccountEntry>& m_vecAccounts;
    int m_nSelected = 0;

    TesselLib::Button* m_pOkButton = nullptr;
    TesselLib::Button* m_pCancelButton = nullptr;
    TesselLib::ScrollBar* m_pScrollBar = nullptr;
    // Never shown: it marks the list's left edge and lends it a font.
    TesselLib::Label* m_pAccountLabel = nullptr;
};
