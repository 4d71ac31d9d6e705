// The waits for a sign-in.

#include "plugin/app/app.h"
#include "service/shutdown.h"
#include "tests/service/user_info_test.h"

#include <future>

using namespace std::chrono_literals;

namespace {

class LoginWaitTest : public UserInfoTest {
protected:
    std::future<bool> WaitOnAWorker()
    {
        return std::async(std::launch::async, [this] { return m_login.WaitForDomain(Origin()); });
    }

    // Clearly before the wait would time out by itself.
    static constexpr auto kSoon = 12s;

    CCloudLogin& m_login = *theApp.m_pCloudLogin;
};

TEST_F(LoginWaitTest, ASignInWakesAllWaitersOfItsDomain)
{
    // With no wait prepared, the call returns true at once. After PrepareWait, a domain other than
    // the prepared one gets false.
    EXPECT_TRUE(m_login.WaitForDomain(Origin()));
    m_login.PrepareWait(Origin());
    EXPECT_FALSE(m_login.WaitForDomain(L"https://other.invalid"));

    // Both futures come from std::async, so their destructors block until the workers have
    // returned, even when an assertion fails.
    std::future<bool> waiters[] = {WaitOnAWorker(), WaitOnAWorker()};
    SignIn();
    for (auto& waiter : waiters) {
        ASSERT_EQ(waiter.wait_for(kSoon), std::future_status::ready);
        EXPECT_TRUE(waiter.get());
    }
    EXPECT_TRUE(m_login.WaitForDomain(Origin()));
}

TEST_F(LoginWaitTest, ClosingTheEditorEndsTheWaitOnEveryThread)
{
    m_login.PrepareWait(Origin());
    auto waiter = WaitOnAWorker();

    // The quit message reaches this thread alone. The wait must end on it and leave it in the
    // queue with its exit code 7, or the editor's own loop would miss it. The worker needs
    // BeginShutdown.
    PostQuitMessage(7);
    EXPECT_FALSE(m_login.WaitForDomain(Origin()));
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);

    BeginShutdown();
    ASSERT_EQ(waiter.wait_for(kSoon), std::future_status::ready);
    EXPECT_FALSE(waiter.get());
}

} // namespace
