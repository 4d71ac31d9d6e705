// The application's two background threads: the synchronisation of the signature list with the
// account, and the count of the user's companies. Neither touches a window; each ends by posting
// its result to the message window.

#include "plugin/entry/app_threads.h"
#include "commands/info_sign_dlg.h"
#include "plugin/app/app.h"
#include "plugin/app/app_messages.h"
#include "plugin/app/sync_control.h"
#include "plugin/base/preferences.h"
#include "plugin/base/wait.h"
#include "plugin/entry/signature_sync.h"
#include "service/user_info.h"

namespace {

constexpr wchar_t kPrefIfUsed[] = L"IfUsedVelmorSign";

// From the start of a synchronisation until its result has been handled. [UI thread]
bool g_bSyncPending = false;

UINT SynchroniseSignatures(void* listWasEmpty)
{
    CUserInfo& account = *CUserInfo::GetInstance();
    if (account.GetJwtData().empty()) {
        const bool used = HostAppPrefGetInt(kPrefSection, kPrefIfUsed) != 0;
        PostToMessageWindow(kMsgAccountStateChanged,
                            used ? kAccountNoSignatures : kAccountFirstUse);
        return 1;
    }
    std::wstring companyId;
    if (!account.GetCompanyId(companyId, false) || companyId.empty()) {
        PostToMessageWindow(kMsgAccountStateChanged, kAccountNoSignatures);
        return 1;
    }

    auto outcome = std::make_unique<SyncOutcome>();
    if (!SyncSignaturesFromService(listWasEmpty != nullptr, *outcome) || theApp.m_bShuttingDown)
        return 1;
    const AccountState status = outcome->status;
    if (PostToMessageWindow(kMsgAccountStateChanged, status,
                            reinterpret_cast<LPARAM>(outcome.get())))
        (void)outcome.release();
    return 1;
}

// However the work ends, its end is posted: until then the galleries offer no way to add a
// signature and the signature commands only say that they wait.
UINT SignatureSyncThreadProc(void* listWasEmpty)
{
    try {
        return SynchroniseSignatures(listWasEmpty);
    } catch (...) {
        if (!theApp.m_bShuttingDown)
            PostToMessageWindow(kMsgAccountStateChanged, kAccountListFailed);
        return 1;
    }
}

UINT CompanyCountThreadProc(void*)
{
    CUserInfo& account = *CUserInfo::GetInstance();
    const std::wstring cached = account.GetCachedCompanyId();
    if (cached.empty())
        return 0;
    std::wstring companyId;
    if (account.ResolveCompanyId(companyId, cached, false) && !companyId.empty())
        PostCompanyCount(account.GetCachedCompanyCount());
    return 1;
}

} // namespace

void StartSignatureSync()
{
    if (g_bSyncPending || theApp.m_bShuttingDown || !HasMessageWindow())
        return;
    if (theApp.m_pSyncThread) {
        // Its result is in, but it may still be on its way out.
        JoinThread(theApp.m_pSyncThread.get());
        theApp.m_pSyncThread.reset();
    }
    void* const listWasEmpty =
        theApp.m_SignatureList.m_items.empty() ? &theApp.m_SignatureList : nullptr;
    theApp.m_pSyncThread = StartWorkerThread<SignatureSyncThreadProc>(listWasEmpty);
    g_bSyncPending = theApp.m_pSyncThread != nullptr;
}

bool IsSignatureSyncRunning()
{
    return g_bSyncPending;
}

void EndSignatureSync()
{
    g_bSyncPending = false;
    if (theApp.m_pWaitDlg)
        theApp.m_pWaitDlg->Done(1);
}

void StartCompanyCountThread()
{
    if (!theApp.m_pCompanyThread && HasMessageWindow())
        theApp.m_pCompanyThread = StartWorkerThread<CompanyCountThreadProc>();
}

void JoinApplicationThreads()
{
    for (std::unique_ptr<CWinThread>* thread : {&theApp.m_pSyncThread, &theApp.m_pCompanyThread}) {
        JoinThread(thread->get());
        thread->reset();
    }
    g_bSyncPending = false;
}
