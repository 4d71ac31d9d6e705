// An unnamed kernel mutex, which the thread that holds it may take again. std::lock_guard holds it.

#pragma once

#include <windows.h>

class CMutex {
public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;
    ~CMutex() { CloseHandle(m_hObject); }

    void lock() { WaitForSingleObject(m_hObject, INFINITE); }
    void unlock() { ReleaseMutex(m_hObject); }

private:
    const HANDLE m_hObject = CreateMutexW(nullptr, FALSE, nullptr);
};
