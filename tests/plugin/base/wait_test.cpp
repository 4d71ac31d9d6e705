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

UINT SleepAWhile(void*)
{
    Sleep(300);
    return 0;
}

LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    ++*reinterpret_cast<int*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return 0;
}

// A save waits while the user looks on: what a closed dialog uncovered is painted meanwhile.
TEST(Wait, PaintsWhatNeedsPaintingWhileItWaits)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CountPaints;
    windowClass.lpszClassName = L"WaitTestPaints";
    RegisterClassW(&windowClass);
    const WinHandle<HWND, DestroyWindow> window(CreateWindowW(
        windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, {}, {}, {}, {}));
    int paints = 0;
    SetWindowLongPtrW(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&paints));
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
    paints = 0;
    InvalidateRect(window.get(), nullptr, TRUE);

    const auto worker = StartWorkerThread<SleepAWhile>();
    EXPECT_EQ(WaitWithMessagePump(worker->m_hThread), 0u);
    EXPECT_GE(paints, 1);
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
