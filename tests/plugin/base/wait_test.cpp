#include "plugin/base/wait.h"

#include "plugin/base/win_handles.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

UINT RenameWindowAndThrow(void* window)
{
    // This returns only when the window's thread dispatches.
    SendMessageW(static_cast<HWND>(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"done"));
    throw std::runtime_error("ends just this thread");
}

TEST(Wait, ServesTheWorkersMessagesUntilItHasEnded)
{
    const WinHandle<HWND, DestroyWindow> window(
        CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, {}, {}, {}));
    const auto worker = StartWorkerThread<RenameWindowAndThrow>(window.get());
    EXPECT_TRUE(IsThreadRunning(worker.get()));
    EXPECT_EQ(WaitWithMessagePump(worker->m_hThread), 0u);
    EXPECT_FALSE(IsThreadRunning(worker.get()));
    EXPECT_EQ(GetWindowTextLengthW(window.get()), 4);
}

TEST(Wait, EveryWaitEndsAtAQuitAndLeavesItInTheQueue)
{
    const KernelHandle never(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    PostQuitMessage(7);
    EXPECT_EQ(WaitWithMessagePump(never.get()), kWaitQuit);
    EXPECT_EQ(WaitWithMessagePump(never.get()), kWaitQuit);
    EXPECT_EQ(WaitWithMessagePump(nullptr), 0u);

    MSG message;
    EXPECT_FALSE(GetMessageW(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 7u);
}

} // namespace
