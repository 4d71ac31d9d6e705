#include "plugin/app/app_messages.h"

#include "plugin/app/signature_hft_call.h"

#include <memory>
#include <mutex>

namespace {

// Held across the post, so that none arrives once the window has withdrawn.
std::mutex g_windowLock;
HWND g_hMessageWindow = nullptr;

} // namespace

void SetAppMessageWindow(HWND window)
{
    const std::lock_guard lock(g_windowLock);
    g_hMessageWindow = window;
}

bool HasMessageWindow()
{
    const std::lock_guard lock(g_windowLock);
    return g_hMessageWindow != nullptr;
}

bool PostToMessageWindow(AppMessage message, WPARAM wParam, LPARAM lParam)
{
    const std::lock_guard lock(g_windowLock);
    return g_hMessageWindow && PostMessageW(g_hMessageWindow, message, wParam, lParam);
}

bool PostCompanyCount(int count)
{
    auto value = std::make_unique<int>(count);
    if (!PostToMessageWindow(kMsgUpdateSwitchAccounts, 0, reinterpret_cast<LPARAM>(value.get())))
        return false;
    (void)value.release();
    return true;
}

void WithdrawSignatureRequests()
{
    HWND window = nullptr;
    {
        const std::lock_guard lock(g_windowLock);
        window = g_hMessageWindow;
    }
    if (!window)
        return;
    for (MSG message; PeekMessageW(&message, window, kMsgCallSignatureHft, kMsgCallSignatureHft,
                                   PM_REMOVE | PM_NOYIELD);) {
        // A quit is left for the message loop that follows.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (message.wParam)
            AnswerSignatureHftCall(*reinterpret_cast<SignatureHftCall*>(message.wParam), 0);
    }
}
