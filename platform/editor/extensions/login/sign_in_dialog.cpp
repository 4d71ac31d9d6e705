#include "platform/editor/extensions/login/sign_in_dialog.h"

#include "platform/editor/core/strings.h"
#include "platform/editor/extensions/login/cloud_account.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/label.h"

namespace editor {
namespace {

class SignInDialog : public TesselLib::Dialog {
public:
    explicit SignInDialog(HWND parent)
        : Dialog(TesselLib::GetUiDirPath(L"Globalwnd") + L"SignInDlg.ui.qx", parent, Style(),
                 kScreenShare, {})
    {
    }

private:
    static constexpr double kScreenShare = 0.95;

    static unsigned Style()
    {
        const bool mirrored = Editor::Current().options.rightToLeft;
        return GetDefaultDialogStyle() | kTopLevelStyle | (mirrored ? kRightToLeftStyle : 0u);
    }

    template <class Control>
    Control& Get(const wchar_t* name) const
    {
        return *static_cast<Control*>(GetElementByName(name));
    }

    bool InitializeControls() override
    {
        Get<TesselLib::Button>(L"signInButton").Clicked.Connect([this] { SignIn(); });
        ListAccounts();
        return true;
    }

    TesselLib::ComboBox& Accounts() const { return Get<TesselLib::ComboBox>(L"accountBox"); }

    // Without a list the usual account is still offered, so that the user can try again.
    void ListAccounts()
    {
        const std::wstring offered = m_account.OfferedEmail();
        try {
            for (const std::wstring& email : m_account.ListEmails())
                Accounts().AddItem(email);
        } catch (const CloudError& error) {
            ShowError(error);
        }
        if (Accounts().GetItemCount() == 0)
            Accounts().AddItem(offered);
        if (!Accounts().SelectItem(offered))
            Accounts().SelectItem(Accounts().GetItemText(0));
    }

    void SignIn()
    {
        try {
            m_account.SignIn(Accounts().GetItemText(Accounts().GetSelectedIndex()));
            Done(kAccepted);
        } catch (const CloudError& error) {
            ShowError(error);
        }
    }

    void ShowError(const CloudError& error)
    {
        auto& label = Get<TesselLib::Label>(L"errorLabel");
        label.SetText(FromUtf8(error.what()));
        label.Show(true);
    }

    CloudAccount& m_account = The<CloudAccount>();
};

} // namespace

bool ShowSignInDialog(HWND parent)
{
    return SignInDialog(parent).DoModal() == SignInDialog::kAccepted;
}

} // namespace editor
