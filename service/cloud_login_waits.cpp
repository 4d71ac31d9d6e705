// Waiting for the sign-in on a domain to be reported.

#include "platform/sdk/frame.h"
#include "plugin/app/app.h"
#include "service/cloud_login.h"

#include <algorithm>

namespace {

constexpr DWORD kIdleTimeoutMs = 15'000;

enum class WaitEnd { Event, Timeout, GivenUp };

// Null on a worker, which would block on the window while the UI thread waits for that worker.
HWND GetOwnMainWindow()
{
    const HWND window = HostAppGetMainWindow();
    return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() ? window : nullptr;
}

void BringForward(HWND window)
{
    if (!IsWindow(window))
        return;
    // A caller that has disabled the window for its own wait must find it so afterwards.
    const bool wasDisabled = EnableWindow(window, FALSE);
    SetForegroundWindow(window);
    if (!IsWindow(window) || wasDisabled)
        return;
    EnableWindow(window, TRUE);
    SetActiveWindow(window);
    SetForegroundWindow(window);
}

WaitEnd WaitDispatching(HANDLE event, HWND mainWindow)
{
    while (!theApp.m_bShuttingDown) {
        const DWORD result = MsgWaitForMultipleObjectsEx(1, &event, kIdleTimeoutMs, QS_ALLINPUT,
                                                         MWMO_INPUTAVAILABLE);
        if (result == WAIT_OBJECT_0)
            return WaitEnd::Event;
        if (result != WAIT_OBJECT_0 + 1)
            return result == WAIT_TIMEOUT ? WaitEnd::Timeout : WaitEnd::GivenUp;

        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (message.message == WM_QUIT) {
            PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, message.wParam, message.lParam);
            break;
        }
        DispatchMessageW(&message);
        if (mainWindow)
            UpdateWindow(mainWindow);
    }
    return WaitEnd::GivenUp;
}

} // namespace

CCloudLogin::LoginWaitEntry* CCloudLogin::FindWait(const std::wstring& domain)
{
    const auto entry = std::ranges::find(m_vecWaits, domain, &LoginWaitEntry::domain);
    return entry == m_vecWaits.end() ? nullptr : &*entry;
}

CCloudLogin::LoginWaitEntry& CCloudLogin::FindOrAddWait(const std::wstring& domain)
{
    LoginWaitEntry* const entry = FindWait(domain);
    return entry ? *entry : m_vecWaits.emplace_back(domain);
}

void CCloudLogin::PrepareWait(const std::wstring& domain)
{
    const std::lock_guard lock(m_waitLock);
    LoginWaitEntry& entry = FindOrAddWait(domain);
    // It stays set, so that it wakes all waiters; the first to wake takes it off the entry.
    if (!entry.event)
        entry.event = Event(CreateEventW(nullptr, TRUE, FALSE, nullptr), CloseHandle);
}

void CCloudLogin::SignalDomain(const std::wstring& domain)
{
    const std::lock_guard lock(m_waitLock);
    LoginWaitEntry& entry = FindOrAddWait(domain);
    entry.signalled = true;
    if (entry.event)
        SetEvent(entry.event.get());
}

bool CCloudLogin::WaitForDomain(const std::wstring& domain)
{
    std::unique_lock lock(m_waitLock);
    if (m_vecWaits.empty())
        return true;
    const LoginWaitEntry* const prepared = FindWait(domain);
    const Event event = prepared ? prepared->event : nullptr;
    lock.unlock();

    const HWND mainWindow = GetOwnMainWindow();
    BringForward(mainWindow);
    const WaitEnd end = event ? WaitDispatching(event.get(), mainWindow) : WaitEnd::Event;

    lock.lock();
    LoginWaitEntry* const entry = FindWait(domain);
    if (end == WaitEnd::GivenUp || !entry)
        return false;
    if (entry->event == event)
        entry->event.reset();
    return end == WaitEnd::Event && entry->signalled;
}

void CCloudLogin::ReleaseWaiters()
{
    const std::lock_guard lock(m_waitLock);
    for (const LoginWaitEntry& entry : m_vecWaits) {
        if (entry.event)
            SetEvent(entry.event.get());
    }
}
