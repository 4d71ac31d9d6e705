// Invites a new user to sign in or to make an account. It only records the choice. [UI thread]

#pragma once

#include "plugin/base/plugin_dialog.h"

class CVelmorSignWelcomeDlg : public CPluginDialog {
public:
    enum Action : int { kSignIn = 0, kSignUp = 1, kCancel = 2 };

    explicit CVelmorSignWelcomeDlg(HWND parent);

    // Read it after DoModal. However else the dialog ends, it is kCancel.
    Action m_nAction = kCancel;

protected:
    bool InitializeControls() override;

private:
    bool SetUpButton(const wchar_t* name, Action action);
    bool SetUpTexts();
    bool SetUpPictures();
    void DrawHintFrame(HDC dc) const;

    TesselLib::Label* m_pBulbPicture = nullptr;
    TesselLib::Label* m_pBulbTitle = nullptr;
};
