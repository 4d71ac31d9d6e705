/*
 * Raises the shutdown flag before cancelling requests and sign-in waits, so that workers woken by
 * this already find it set; AwaitWorker triggers it on quit, then joins its worker.
 */
#include "service/shutdown.h"

#include "plugin/app/app.h"
#include "plugin/base/wait.h"
#include "service/async_winhttp.h"
#include "service/cloud_login.h"

void BeginShutdown()
{
    theApp.m_bShuttingDown = true;
    CAsyncWinhttp::CancelAllRequests();
    if (theApp.m_pCloudLogin)
        theApp.m_pCloudLogin->ReleaseWaiters();
}

bool AwaitWorker(const CWinThread* worker)
{
    if (worker && WaitWithMessagePump(worker->m_hThread) == kWaitQuit)
        BeginShutdown();
    JoinThread(worker);
    return !theApp.m_bShuttingDown;
}
