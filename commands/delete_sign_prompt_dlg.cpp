#include "commands/delete_sign_prompt_dlg.h"

using namespace TesselLib;

namespace {

constexpr int kButtonRadius = 5;
constexpr int kIconSize = 32;

} // namespace

CDeleteSignPromptDlg::CDeleteSignPromptDlg(HWND parent)
    : CPluginDialog(L"DeleteSignPromptDlg", parent)
{
}

bool CDeleteSignPromptDlg::InitializeControls()
{
    auto* ok = Find<Button>(L"okButton");
    auto* cancel = Find<Button>(L"cancelButton");
    ok->Clicked.Connect([this] { OnOK(); });
    DoneOnClick(cancel, kCancelled);
    SetSkinImage(Find<Label>(L"IconLabel"), L"Dialog_warning", kIconSize);
    ApplyOkCancelSkin(ok, cancel, kButtonRadius);
    return true;
}

void CDeleteSignPromptDlg::OnOK()
{
    m_bAlsoFromAccount = Find<CheckBox>(L"checkBox")->IsChecked();
    Done(kAccepted);
}
