/*
 * Compares the typed text with the expected password and closes as accepted only when they match
 * exactly, case included. A wrong entry keeps the dialog open with an error label, which the next
 * change of the text hides again. AskSignaturePassword wraps this in one modal call with a
 * yes-or-no result.
 */
#include "commands/sign_password_dlg.h"

#include "plugin/app/signature_prompts.h"

using namespace TesselLib;

namespace {

constexpr int kButtonRadius = 4;
constexpr int kIconSize = 32;
constexpr COLORREF kErrorColor = RGB(0xFF, 0, 0);

} // namespace

CSignPasswordDlg::CSignPasswordDlg(std::wstring expected, HWND parent)
    : CPluginDialog(L"SignPasswordDlg", parent), m_strExpected(std::move(expected))
{
}

bool CSignPasswordDlg::InitializeControls()
{
    m_pOkButton = Find<Button>(L"OkBtn");
    if (!m_pOkButton)
        return false;
    auto* cancel = Find<Button>(L"CancelBtn");
    ApplyOkCancelSkin(m_pOkButton, cancel, kButtonRadius);
    m_pOkButton->Clicked.Connect([this] { OnOK(); });
    // The field starts empty, so OK is off until OnPasswordChanged sees some text.
    m_pOkButton->Enable(false);
    DoneOnClick(cancel, kCancelled);

    m_pErrorLabel = Find<Label>(L"ErrorLabel");
    m_pErrorLabel->SetTextColor(kErrorColor);
    m_pErrorLabel->Show(false);

    if (!SetSkinImage(Find<Label>(L"ImageLabel"), L"Dialog_information", kIconSize))
        return false;

    m_pPasswordEdit = Find<Edit>(L"PasswordLineEdit");
    m_pPasswordEdit->TextChanged.Connect(
        [this](const std::wstring& text) { OnPasswordChanged(text); });
    SetFocusToCtrl(m_pPasswordEdit);
    return true;
}

void CSignPasswordDlg::OnPasswordChanged(const std::wstring& text)
{
    m_pOkButton->Enable(!text.empty());
    m_pErrorLabel->Show(false);
}

void CSignPasswordDlg::OnOK()
{
    if (m_pPasswordEdit->GetText() == m_strExpected) {
        Done(kAccepted);
        return;
    }
    m_pErrorLabel->Show(true);
    SetFocusToCtrl(m_pPasswordEdit);
    // With the rejected text selected, the next keystroke replaces it.
    m_pPasswordEdit->SelectAll();
}

bool AskSignaturePassword(const std::wstring& expected)
{
    return CSignPasswordDlg(expected, nullptr).DoModal() != 0;
}
