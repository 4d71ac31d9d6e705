#include "creation/signature_options_dlg.h"

#include "creation/signature_preview_widget.h"
#include "plugin/base/availability.h"
#include "plugin/base/skin.h"

using namespace TesselLib;

namespace {

constexpr int kButtonRadius = 5;
constexpr wchar_t kPasswordPolicy[] = L"RequirePasswordSignatures";
constexpr int kPolicyPasswordsOff = 0;
constexpr int kPolicyPasswordsOn = 1;

} // namespace

COptionsDlg::COptionsDlg(bool serviceMode, HWND parent)
    : CPluginDialog(L"optionsdlg", parent), m_bServiceMode(serviceMode)
{
}

void COptionsDlg::SetTarget(SignatureOptions& options, CreateMethod method, bool edit,
                            CSignaturePreviewWidget& input, bool hasContent)
{
    m_pOptions = &options;
    m_nMethod = method;
    m_bEdit = edit;
    m_pInput = &input;
    m_bHasContent = hasContent;
}

bool COptionsDlg::InitializeControls()
{
    m_pOkButton = Find<Button>(L"okBtn");
    m_pCancelButton = Find<Button>(L"celBtn");
    m_pConvert = Find<CheckBox>(L"checkConvert");
    m_pKeepSize = Find<CheckBox>(L"checkKeepSize");
    m_pDiscard = Find<CheckBox>(L"checkDiscard");
    m_pSaveOnline = Find<CheckBox>(L"checkSaveOnline");
    m_pPassword = Find<CheckBox>(L"checkPassword");
    m_pPasswordEdit = Find<Edit>(L"editPassword");
    m_pConfirmEdit = Find<Edit>(L"editCfmPassword");
    m_pPasswordLabel = Find<Label>(L"labelPassword");
    m_pConfirmLabel = Find<Label>(L"labelConfirmPassword");
    if (!m_pOkButton || !m_pCancelButton || !m_pConvert || !m_pKeepSize || !m_pDiscard ||
        !m_pSaveOnline || !m_pPassword || !m_pPasswordEdit || !m_pConfirmEdit ||
        !m_pPasswordLabel || !m_pConfirmLabel || !m_pOptions)
        return false;

    m_pSaveOnline->Show(!m_bServiceMode && !HostUtilIsInnerPluginDisabled(kPluginInternalName, 0));
    SetFocusToCtrl(m_pOkButton);
    EnablePasswordFields(false);

    const bool imageMethod = IsImageMethod(m_nMethod);
    m_pConvert->SetChecked(imageMethod && m_pOptions->convert);
    m_pConvert->Enable(imageMethod);
    m_pKeepSize->Enable(imageMethod);
    m_pKeepSize->SetChecked(m_pOptions->keepSize);
    m_pDiscard->SetChecked(m_pOptions->discard);
    m_pPassword->SetChecked(m_pOptions->requirePassword);
    if (m_pOptions->requirePassword) {
        EnablePasswordFields(true);
        m_pPasswordEdit->SetText(m_pOptions->password);
        m_pConfirmEdit->SetText(m_pOptions->password);
    }
    // While a stored signature is edited, the administrator's choice holds.
    if (m_bEdit) {
        const std::optional<int> policy = GetPolicyMode(kPasswordPolicy);
        if (policy == kPolicyPasswordsOff || policy == kPolicyPasswordsOn) {
            const bool on = policy == kPolicyPasswordsOn;
            m_pPassword->SetChecked(on);
            m_pPassword->Enable(false);
            EnablePasswordFields(on);
            if (!on) {
                m_pPasswordEdit->SetText({});
                m_pConfirmEdit->SetText({});
            }
        }
        m_pDiscard->Enable(false);
    }

    m_pOkButton->Clicked.Connect([this] { OnOK(); });
    DoneOnClick(m_pCancelButton, kCancelled);
    m_pPassword->Clicked.Connect([this] { OnPasswordCheck(); });
    // The colours are taken again each time the dialog appears, in case the system's changed.
    SetEventProcedure([this](BaseGUIObject* sender, Event* event) {
        if (sender == this && event->type == EventType::Show)
            ApplyTheme();
        return false;
    });
    ApplyTheme();
    return true;
}

void COptionsDlg::ApplyTheme()
{
    // The setting may have changed either way since the dialog was made, so each look undoes the
    // other.
    FollowSystemContrast();
    const bool highContrast = IsSystemHighContrast();
    if (highContrast) {
        ClearButtonSkin(m_pOkButton);
        ClearButtonSkin(m_pCancelButton);
    } else {
        ApplyOkCancelSkin(m_pOkButton, m_pCancelButton, kButtonRadius);
    }
    SetBackgroundColor(highContrast ? RGBColor(GetSysColor(COLOR_BACKGROUND)) : kNoColor);
    // The system has no colour for a disabled label but its grey text.
    for (Label* label : {m_pPasswordLabel, m_pConfirmLabel}) {
        const int color = label->IsEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
        label->SetTextColor(highContrast ? RGBColor(GetSysColor(color)) : kNoColor);
    }
}

void COptionsDlg::EnablePasswordFields(bool enable)
{
    for (BaseGUIObject* element : std::initializer_list<BaseGUIObject*>{
             m_pPasswordEdit, m_pConfirmEdit, m_pPasswordLabel, m_pConfirmLabel})
        element->Enable(enable);
}

void COptionsDlg::OnPasswordCheck()
{
    const bool on = m_pPassword->IsChecked();
    EnablePasswordFields(on);
    if (on)
        SetFocusToCtrl(m_pPasswordEdit);
    ApplyTheme();
}

void COptionsDlg::SaveOnline()
{
    if (!m_bHasContent) {
        ShowMessageBoxById(L"IDS_STRING_MSG_SIGN_EMPTY", kButtonsOk, kIconInformation);
        return;
    }
    bool ok = true;
    for (const SignaturePart part : {SignaturePart::Full, SignaturePart::Initials}) {
        const TempFile file = m_pInput->GetImageFile(part);
        if (!file.path().empty() && ok)
            ok = UploadSignatureImageFile(file.path());
    }
    ShowMessageBoxById(ok ? L"IDS_STR_SIGN_UPLOAD_SUCCESS" : L"IDS_STR_SIGN_UPLOAD_FAIL",
                       kButtonsOk, ok ? kIconInformation : kIconWarning, GetHandle());
}

void COptionsDlg::OnOK()
{
    if (!m_bServiceMode && m_pSaveOnline->IsVisible() && m_pSaveOnline->IsChecked()) {
        SaveOnline();
        return;
    }
    std::wstring password;
    if (m_pPassword->IsChecked()) {
        password = m_pPasswordEdit->GetText();
        if (password.empty() || password != m_pConfirmEdit->GetText()) {
            ShowMessageBoxById(L"IDS_STR_CHECK_PWD", kButtonsOk, kIconInformation, GetHandle());
            SetFocusToCtrl(m_pPasswordEdit);
            return;
        }
    }
    m_pOptions->password = password;
    m_pOptions->requirePassword = m_pPassword->IsChecked();
    if (IsImageMethod(m_nMethod))
        m_pOptions->convert = m_pConvert->IsChecked();
    m_pOptions->keepSize = m_pKeepSize->IsChecked();
    m_pOptions->discard = m_pDiscard->IsChecked();
    m_pOptions->applied = true;
    Done(kAccepted);
}
