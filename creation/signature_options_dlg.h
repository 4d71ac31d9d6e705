// The options of the signature being made: convert a picture to clean ink, keep its size, discard
// the signature when the application closes, protect it with a password and, on the fill-and-sign
// list, save the current pictures to the user's account. Only OK writes the options. [UI thread]

#pragma once

#include "creation/signature_options.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/edit.h"
#include "plugin/base/create_method.h"
#include "plugin/base/plugin_dialog.h"

class CSignaturePreviewWidget;

class COptionsDlg : public CPluginDialog {
public:
    COptionsDlg(bool serviceMode, HWND parent);

    // Call before DoModal. `hasContent`: the create dialog has something to save.
    void SetTarget(SignatureOptions& options, CreateMethod method, bool edit,
                   CSignaturePreviewWidget& input, bool hasContent);

private:
    bool InitializeControls() override;
    void OnOK();
    void OnPasswordCheck();
    void EnablePasswordFields(bool enable);
    // The skin's buttons, or in high contrast the system's colours, which follow the labels'
    // state.
    void ApplyTheme();
    void SaveOnline();

    const bool m_bServiceMode;
    SignatureOptions* m_pOptions = nullptr;
    CreateMethod m_nMethod = CreateMethod::Imported;
    bool m_bEdit = false;
    bool m_bHasContent = false;
    CSignaturePreviewWidget* m_pInput = nullptr;

    TesselLib::Button* m_pOkButton = nullptr;
    TesselLib::Button* m_pCancelButton = nullptr;
    TesselLib::CheckBox* m_pConvert = nullptr;
    TesselLib::CheckBox* m_pKeepSize = nullptr;
    TesselLib::CheckBox* m_pDiscard = nullptr;
    TesselLib::CheckBox* m_pSaveOnline = nullptr;
    TesselLib::CheckBox* m_pPassword = nullptr;
    TesselLib::Edit* m_pPasswordEdit = nullptr;
    TesselLib::Edit* m_pConfirmEdit = nullptr;
    TesselLib::Label* m_pPasswordLabel = nullptr;
    TesselLib::Label* m_pConfirmLabel = nullptr;
};

// Whether the method works on a picture that the user brought.
constexpr bool IsImageMethod(CreateMethod method)
{
    return method == CreateMethod::Imported || method == CreateMethod::Pasted;
}
