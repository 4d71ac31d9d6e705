// Starting worker threads and waiting for them. [any thread]
//
// The editor may be closed during any wait that dispatches messages. The wait then ends early with
// the worker still running, so whatever the worker uses must live until it has been joined.
// AwaitWorker (service/shutdown.h) sees to that for a worker that uses the network.

#pragma once

#include "platform/mfc/win_thread.h"
#include "plugin/base/host_callback.h"

#include <windows.h>

#include <memory>

inline constexpr DWORD kWaitQuit = 0xFFFFFFFF;

// Dispatches the calling thread's messages until the handle is signalled. Gives 0 then, and at once
// for a null handle; kWaitQuit when it meets WM_QUIT, which stays in the queue.
DWORD WaitWithMessagePump(HANDLE handle);

// Runs `Procedure`, a `UINT (void*)` whose exceptions end just its thread. Null when no thread can
// be made. Join the thread before its object goes.
template <AFX_THREADPROC Procedure>
std::unique_ptr<CWinThread> StartWorkerThread(void* parameter = nullptr)
{
    std::unique_ptr<CWinThread> thread(
        AfxBeginThread(HostCallback<Procedure>, parameter, CREATE_SUSPENDED));
    if (thread) {
        thread->m_bAutoDelete = false;
        thread->ResumeThread();
    }
    return thread;
}

// Both take null for a thread that has ended. The join dispatches nothing and has no time-out.
bool IsThreadRunning(const CWinThread* thread);
void JoinThread(const CWinThread* thread);
