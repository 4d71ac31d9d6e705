#include "plugin/base/wait.h"

namespace {

// False when it meets WM_QUIT, which is left for the outer message loop.
bool DispatchWaitingMessages()
{
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

} // namespace

DWORD WaitWithMessagePump(HANDLE handle)
{
    if (!handle)
        return WAIT_OBJECT_0;
    for (;;) {
        // Without the flag, a WM_QUIT that an earlier wait has seen would not wake this one.
        const DWORD result =
            MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (result != WAIT_OBJECT_0 + 1)
            return result;
        if (!DispatchWaitingMessages())
            return kWaitQuit;
    }
}

bool IsThreadRunning(const CWinThread* thread)
{
    return thread && WaitForSingleObject(thread->m_hThread, 0) == WAIT_TIMEOUT;
}

void JoinThread(const CWinThread* thread)
{
    if (thread)
        WaitForSingleObject(thread->m_hThread, INFINITE);
}
