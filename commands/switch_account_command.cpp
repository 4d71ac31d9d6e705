// Switch account: the company that the plug-in signs and sends for. The chooser caches the answer,
// and the service client takes a token for the new company at its next call.

#include "commands/command_frame.h"
#include "commands/sign_commands.h"
#include "plugin/app/app.h"
#include "plugin/base/messages.h"
#include "service/shutdown.h"
#include "service/user_info.h"

namespace {

// The companies that start-up fetched are known once its thread has ended; the first switch waits
// for it and asks among them. Empty when none are known.
std::optional<std::wstring> ChooseAmongFetchedCompanies(CUserInfo& account)
{
    if (!theApp.m_pCompanyThread)
        return std::nullopt;
    const bool awaited = AwaitWorker(theApp.m_pCompanyThread.get());
    theApp.m_pCompanyThread.reset();
    if (!awaited)
        return std::wstring();
    return account.ChooseCompany();
}

} // namespace

void SwitchAccountExecuteProc(void*)
{
    CUserInfo* account = CUserInfo::GetInstance();
    const std::wstring oldId = account->GetCachedCompanyId();
    const BusyMainWindow busy;

    std::wstring newId;
    if (const auto chosen = ChooseAmongFetchedCompanies(*account))
        newId = *chosen;
    else if (!account->ResolveCompanyId(newId, L"", true))
        return;
    if (theApp.m_bShuttingDown)
        return;
    if (newId.empty()) {
        ShowMessageBoxText(UnknownErrorText(0), kButtonsOk, kIconWarning);
        return;
    }
    if (newId != oldId)
        ShowMessageBoxById(L"IDS_SWITCH_ACCOUNT_SUCCESS", kButtonsOk, kIconInformation);
}
