// The choice of the company for which the user acts.

#include "platform/sdk/frame.h"
#include "plugin/app/app.h"
#include "plugin/app/app_messages.h"
#include "plugin/base/messages.h"
#include "service/choose_user_dlg.h"
#include "service/user_info.h"

#include <algorithm>

namespace {

using Accounts = std::vector<UserAccountEntry>;

// As the current company it keeps the chooser closed, though it stands for none.
constexpr wchar_t kNoCompany[] = L"1";

// `accounts` is not empty. Cancel keeps the preselection, or takes the first when there is none.
std::wstring ShowChooseUserDlg(const Accounts& accounts, const std::wstring& preselected)
{
    ChooseUserDlg dialog(accounts, HostAppGetAppWindow());
    dialog.SelectUserById(preselected);
    if (dialog.DoModal() == ChooseUserDlg::kAccepted)
        return accounts[dialog.GetSelectedRow()].companyId;
    return preselected.empty() ? accounts.front().companyId : preselected;
}

std::wstring CurrentOrFirst(const Accounts& accounts, const std::wstring& currentId)
{
    const auto current = std::ranges::find(accounts, currentId, &UserAccountEntry::companyId);
    return (current == accounts.end() ? accounts.front() : *current).companyId;
}

} // namespace

bool CUserInfo::GetCompanyId(std::wstring& companyId, bool interactive)
{
    bool settled = true;
    if (IsCompanyCacheStale())
        settled = ResolveCompanyId(companyId, interactive ? L"" : kNoCompany, false);
    else
        companyId = GetCachedCompanyId();

    if (m_bPostCompanyCount.exchange(false))
        PostCompanyCount(GetCachedCompanyCount());
    return settled;
}

bool CUserInfo::ResolveCompanyId(std::wstring& companyId, const std::wstring& currentId,
                                 bool chooseEvenOne)
{
    // While nothing is held there is nothing of another user's to forget. Clearing then would
    // take away what a thread that is signing in at this moment obtains for this very user, as
    // the start-up synchronisation does beside the company count.
    if (HoldsUserToken() && CheckIfChangedUser())
        ClearUserInfo();
    const std::wstring url = BuildUserQueryUrl(GetJwtData());
    const std::wstring email = GetCurUserEmail();
    if (url.empty() || email.empty())
        return false;

    Accounts accounts;
    std::wstring message;
    const bool fetched = FetchAccounts(email, url, accounts, message);
    if (theApp.m_bShuttingDown)
        return fetched;
    if (!fetched) {
        if (currentId.empty() && !message.empty())
            ShowMessageBoxText(message, kButtonsOk, kIconWarning);
        return false;
    }

    if (!accounts.empty()) {
        const bool ask = accounts.size() == 1 ? chooseEvenOne : currentId.empty();
        companyId = ask ? ShowChooseUserDlg(accounts, GetCachedCompanyId())
                        : CurrentOrFirst(accounts, currentId);
    }
    SaveCompanyCache(companyId, static_cast<int>(accounts.size()));
    return true;
}

std::wstring CUserInfo::ChooseCompany()
{
    const Accounts accounts = Guarded(m_vecAccounts);
    if (accounts.empty() || Guarded(m_strAccountsEmail) != GetCurUserEmail())
        return {};
    std::wstring companyId = ShowChooseUserDlg(accounts, GetCachedCompanyId());
    SaveCompanyCache(companyId, static_cast<int>(accounts.size()));
    return companyId;
}
