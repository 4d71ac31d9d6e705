#include "platform/mfc/win_thread.h"

#include <process.h>

#include <memory>

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
}

bool CWinThread::CreateThread()
{
    m_hThread =
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Run, this, CREATE_SUSPENDED, nullptr));
    return m_hThread != nullptr;
}

DWORD CWinThread::ResumeThread()
{
    return ::ResumeThread(m_hThread);
}

unsigned CWinThread::Run(void* self)
{
    auto* const thread = static_cast<CWinThread*>(self);
    const std::unique_ptr<CWinThread> owner(thread->m_bAutoDelete ? thread : nullptr);
    return thread->m_pfnThreadProc(thread->m_pThreadParams);
}

CWinThread* AfxBeginThread(AFX_THREADPROC procedure, void* parameter, DWORD flags)
{
    auto thread = std::make_unique<CWinThread>(procedure, parameter);
    if (!thread->CreateThread())
        return nullptr;
    if (!(flags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread.release();
}
