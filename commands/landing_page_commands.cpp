// Send in bulk, Create online form and Add branding: each asks the service for the address of its
// landing page, which carries the user's token, and hands it to the system's browser.

#include "commands/command_frame.h"
#include "commands/sign_commands.h"
#include "plugin/app/app.h"
#include "plugin/base/messages.h"
#include "plugin/base/wait.h"
#include "service/esign_api.h"
#include "service/shutdown.h"
#include "service/user_info.h"

#include <shellapi.h>

#include <algorithm>
#include <cwctype>

namespace {

bool StartsWithNoCase(const std::wstring& text, std::wstring_view prefix)
{
    return text.size() > prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}

void OpenInBrowser(const std::wstring& address)
{
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32)
        WriteLog(L"ShellExecute failed. Returned code: %d. Last error code: %d.",
                 static_cast<int>(result), static_cast<int>(GetLastError()));
}

struct LandingTask {
    LandingPage page;
    std::wstring address{};
    std::wstring error{};
};

UINT LandingPageThreadProc(void* parameter)
{
    auto& task = *static_cast<LandingTask*>(parameter);
    ESignNimbraAPI* service = ESignNimbraAPI::GetInstance();
    task.address = service->GetLandingPageURL(task.page);
    if (task.address.empty())
        task.error = service->GetErrorMessage();
    return 1;
}

template <void (*Collect)()>
void OpenLandingPage(LandingPage page)
{
    const ScopeExit usage(Collect);
    CUserInfo* account = CUserInfo::GetInstance();
    if (account->DoLoginAndGetJwtData().empty() || theApp.m_bShuttingDown)
        return;
    BusyMainWindow busy;
    std::wstring companyId;
    if (!account->GetCompanyId(companyId, true) || theApp.m_bShuttingDown)
        return;

    ESignNimbraAPI::GetInstance()->ClearErrorMessage();
    // On a worker, so that the editor can still be closed while the service is slow to answer.
    LandingTask task{.page = page};
    const std::unique_ptr<CWinThread> worker = StartWorkerThread<LandingPageThreadProc>(&task);
    if (!worker || !AwaitWorker(worker.get()))
        return;
    const std::wstring& address = task.address;
    if (address.empty()) {
        if (!task.error.empty())
            ShowMessageBoxText(task.error, kButtonsOk, kIconWarning);
        return;
    }
    // The address is made of what a server said; only a web page may be opened with it.
    if (!IsWebAddress(address)) {
        WriteLog(L"OpenLandingPage refused an address that is not a web page");
        ShowMessageBoxText(UnknownErrorText(), kButtonsOk, kIconWarning);
        return;
    }
    OpenInBrowser(address);
}

} // namespace

bool IsWebAddress(const std::wstring& address)
{
    if (!StartsWithNoCase(address, L"https://") && !StartsWithNoCase(address, L"http://"))
        return false;
    return std::ranges::none_of(address, [](wchar_t c) { return c <= L' ' || c == 0x7F; });
}

void SendInBulkExecuteProc(void*)
{
    OpenLandingPage<CollectSensor::CollectSendInBulk>(LandingPage::BulkSend);
}

void CreateOnlineFormExecuteProc(void*)
{
    OpenLandingPage<CollectSensor::CollectCreateOnlineForm>(LandingPage::OnlineForm);
}

void AddESignBrandingExecuteProc(void*)
{
    OpenLandingPage<CollectSensor::CollectAddESignBranding>(LandingPage::Branding);
}
