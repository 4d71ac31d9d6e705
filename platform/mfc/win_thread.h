// Worker threads.

#pragma once

#include <windows.h>

using AFX_THREADPROC = UINT (*)(void* parameter);

class CWinThread {
public:
    CWinThread(AFX_THREADPROC procedure, void* parameter)
        : m_pfnThreadProc(procedure), m_pThreadParams(parameter)
    {
    }
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    // Closes the handle and does not wait: the thread must have ended.
    ~CWinThread();

    // The thread starts suspended.
    bool CreateThread();
    DWORD ResumeThread();

    HANDLE m_hThread = nullptr;
    // The object deletes itself when its thread ends. Change it only before the thread runs.
    bool m_bAutoDelete = true;

private:
    static unsigned __stdcall Run(void* self);

    const AFX_THREADPROC m_pfnThreadProc;
    void* const m_pThreadParams;
};

// Null when no thread can be made. `flags` is 0 or CREATE_SUSPENDED.
CWinThread* AfxBeginThread(AFX_THREADPROC procedure, void* parameter, DWORD flags = 0);
