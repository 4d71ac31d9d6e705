#include "platform/sdk/frame.h"
#include "plugin/base/scope_exit.h"
#include "plugin/base/wait.h"
#include "service/esign_api.h"
#include "service/shutdown.h"
#include "signing/save_manager.h"

namespace {

struct WorkerTask {
    const std::function<bool()>& step;
    bool succeeded = false;
};

UINT WorkerThreadProc(void* parameter)
{
    WorkerTask& task = *static_cast<WorkerTask*>(parameter);
    task.succeeded = task.step();
    return 0;
}

} // namespace

CVelmorSignSaveMgr* CVelmorSignSaveMgr::GetInstance()
{
    static CVelmorSignSaveMgr instance;
    return &instance;
}

bool CVelmorSignSaveMgr::RunWorker(const std::function<bool()>& step)
{
    // A message that is dispatched during one step's wait may start another.
    if (!WaitForWorker())
        return false;

    ESignNimbraAPI::GetInstance()->ClearErrorMessage();
    WorkerTask task{step};
    const std::unique_ptr<CWinThread> worker = StartWorkerThread<WorkerThreadProc>(&task);
    m_pWorker = worker.get();
    const ScopeExit forget([this] { m_pWorker = nullptr; });
    return WaitForWorker() && task.succeeded;
}

bool CVelmorSignSaveMgr::WaitForWorker()
{
    const HWND mainWindow = HostAppGetMainWindow();
    const bool disables = m_pWorker && IsWindowEnabled(mainWindow);
    if (disables)
        EnableWindow(mainWindow, FALSE);
    const ScopeExit enable([&] {
        if (disables)
            EnableWindow(mainWindow, TRUE);
    });
    return AwaitWorker(m_pWorker);
}
