#include "commands/info_sign_dlg.h"

#include "plugin/base/messages.h"

using namespace TesselLib;

namespace {

constexpr int kButtonRadius = 4;

} // namespace

CInfoSignDlg::CInfoSignDlg(Kind kind) : CPluginDialog(L"InfoSignDlg", nullptr), m_eKind(kind) {}

bool CInfoSignDlg::InitializeControls()
{
    const auto* buttons = Find<ButtonBox>(L"buttonBox");
    if (!buttons)
        return false;
    Button* ok = buttons->GetButton(StandardButton::Ok);
    Button* cancel = buttons->GetButton(StandardButton::Cancel);
    DoneOnClick(ok, kAccepted);
    DoneOnClick(cancel, kCancelled);
    ApplyOkCancelSkin(ok, cancel, kButtonRadius);

    if (m_eKind == Kind::Wait) {
        cancel->Show(false);
    } else {
        Find<Label>(L"labelMsg")->SetText(Translate(L"IDS_STRING_DLG_UOLOADFAIL"));
        ok->SetText(Translate(L"IDS_STRING_DLG_TRYAGAIN"));
    }
    Find<Label>(L"InfoPicture")->SetImageFile(GetScaledImagePath(L"Pompt_32"));
    SetDefaultButton(ok);
    return true;
}
