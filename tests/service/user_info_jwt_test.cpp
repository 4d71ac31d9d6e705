// The JWT: fetching it, refreshing it, and giving up when the editor closes.

#include "plugin/app/app.h"
#include "tests/service/user_info_test.h"
#include "tests/support/message_boxes.h"

#include <future>

using namespace testing;
using namespace std::chrono_literals;

namespace {

constexpr char kJwtPath[] = "/cloud/jwt";

class JwtTest : public UserInfoTest {
protected:
    JwtTest() { SignIn(); }

    // The future of std::async waits in its destructor for the worker, so a test that holds the
    // request must release it or stop the wait before the future goes out of scope.
    std::future<std::wstring> FetchOnAWorker()
    {
        return std::async(std::launch::async, [this] { return m_account.GetJwtData(); });
    }

    // The count covers the requests since the sandbox started, not since this call, so a caller
    // waiting for one more has to add to the current number.
    bool AwaitRequests(const char* path, size_t count)
    {
        return test::PumpUntil([&] { return CountRequests(path) >= count; });
    }

    // Whom the cloud takes the JWT for.
    bool IsJwtOf(const std::wstring& jwt, const std::string& companyId)
    {
        // The sandbox's token endpoint does the check, as its reply names an instance_url when JWT
        // and company fit. The call goes to another path and leaves the count of JWT requests
        // alone.
        return test::HttpPost(m_sandbox.Origin() +
                                  "/api/v1/oauth2/access_token?velmor_access_token=" +
                                  editor::ToUtf8(jwt) + "&companyId=" + companyId,
                              "", {{"app_id", m_sandbox.AppId()}})
                   .body.find("instance_url") != std::string::npos;
    }

    // Closes the editor, as far as this thread can tell, once a request on the path is held.
    std::future<void> QuitWhenHeld(const char* path)
    {
        // The hold must be in place before the caller sends its request, or the reply could arrive
        // before the quit message.
        m_sandbox.Hold(path);
        // The thread id is captured here because inside the lambda it would be the worker's. The
        // caller must keep the future: a discarded one would block at once, waiting for a request
        // that has not been sent yet.
        return std::async(std::launch::async, [this, path, thread = GetCurrentThreadId()] {
            EXPECT_TRUE(AwaitRequests(path, 1));
            PostThreadMessageW(thread, WM_QUIT, 0, 0);
        });
    }
};

TEST_F(JwtTest, IsFetchedOnceAndAgainForAnotherUser)
{
    const std::wstring jwt = m_account.DoLoginAndGetJwtData();
    EXPECT_TRUE(IsJwtOf(jwt, "1001"));
    EXPECT_EQ(m_account.DoLoginAndGetJwtData(), jwt);
    EXPECT_EQ(m_account.GetJwtData(), jwt);
    ASSERT_EQ(CountRequests(kJwtPath), 1u);
    EXPECT_EQ(m_sandbox.Requests(kJwtPath)[0].target, "/cloud/jwt?usedFor=VelmorSign");

    SignIn(test::kSamEmail);
    // The failure shows that Alex's JWT is not handed out as a substitute for Sam's. The status
    // keeps the 502 until the next fetch succeeds and resets it to 0.
    m_sandbox.Fail(kJwtPath, "502");
    EXPECT_EQ(m_account.DoLoginAndGetJwtData(), L"");
    EXPECT_EQ(m_account.GetJwtStatus(), 502);
    EXPECT_TRUE(IsJwtOf(m_account.DoLoginAndGetJwtData(), "2001"));
    EXPECT_EQ(m_account.GetJwtStatus(), 0);
}

TEST_F(JwtTest, ABadReplyIsAFailureAndNoCrash)
{
    for (const char* fault : {"garbage", "types", "empty", "drop", "cut"}) {
        m_sandbox.Fail(kJwtPath, fault);
        EXPECT_EQ(m_account.GetJwtData(), L"") << fault;
    }
    // These replies parse or nearly fit: a refusal, a "ret" that is a string instead of a number,
    // data that is an array, and a root that is an array.
    for (const char* body :
         {R"({"ret":1,"message":"100%s%n"})", R"({"ret":"0","data":{"jwt":"x"}})",
          R"({"ret":0,"data":[1]})", "[]"}) {
        m_sandbox.Reply(kJwtPath, 200, body);
        EXPECT_EQ(m_account.GetJwtData(), L"") << body;
    }
    // The service's message must reach the log as text, with its percent signs intact.
    EXPECT_THAT(ReadLog(), HasSubstr(L"100%s%n"));
}

TEST_F(JwtTest, WithoutBearerSupportTheTokenGoesInTheQueryButNeverIntoTheLog)
{
    m_sandbox.SetBearerSupported(false);
    const std::string token = editor::ToUtf8(m_account.GetCurUserToken());
    // The first reply echoes the token in an error text and the second breaks off inside a JWT.
    // Both end in a logged failure, where quoting the reply would leak it.
    m_sandbox.Reply(kJwtPath, 502, "Cannot reach /cloud/jwt?access-token=" + token + " now");
    m_sandbox.Reply(kJwtPath, 200, R"({"ret":0,"data":{"jwt":"half-a-secret)");
    EXPECT_EQ(m_account.GetJwtData(), L"");
    EXPECT_EQ(m_account.GetJwtData(), L"");

    std::wstring company;
    EXPECT_TRUE(m_account.GetCompanyId(company, false));
    EXPECT_NE(m_account.GetCurUserTicket(L""), L"");
    EXPECT_EQ(m_sandbox.Requests(kJwtPath).back().query.at("access-token"), token);

    const std::string log = editor::ToUtf8(ReadLog());
    // The log shows the address with its placeholder instead of the values.
    EXPECT_THAT(log, HasSubstr("/cloud/user?JWT=%s&access-token=]"));
    EXPECT_THAT(log, Not(HasSubstr("half-a-secret")));
    for (const std::string& secret : m_sandbox.Secrets())
        EXPECT_THAT(log, Not(HasSubstr(secret)));
}

TEST_F(JwtTest, TheRefreshOutlivesTheWorkerThatFetchedItAndSurvivesAFailure)
{
    m_account.m_jwtRefreshPeriod = 3s;
    // The first fetch passes, the second fails and the third passes, so a new JWT proves that the
    // refresh went on after the failure; hence at least 3 requests below.
    m_sandbox.Script({.path = kJwtPath, .skip = 1, .fault = "500"});
    // Waiting for the result ends the worker's fetch, so later requests come from the refresh
    // itself.
    const std::wstring first = FetchOnAWorker().get();
    ASSERT_NE(first, L"");

    ASSERT_TRUE(test::PumpUntil([&] { return m_account.GetJwt() != first; }));
    EXPECT_TRUE(IsJwtOf(m_account.GetJwt(), "1001"));
    EXPECT_GE(CountRequests(kJwtPath), 3u);

    m_sandbox.Script({.path = kJwtPath, .times = test::SandboxScript::kForEver, .hold = true});
    // The editor is stopped while a refresh is waiting for its reply, which must not keep it from
    // closing.
    ASSERT_TRUE(AwaitRequests(kJwtPath, CountRequests(kJwtPath) + 1));
    StopEditor();
    EXPECT_EQ(m_account.GetJwt(), L"");
}

TEST_F(JwtTest, AReplyForThePreviousUserIsNotHandedToTheNext)
{
    m_sandbox.Hold(kJwtPath);
    auto forAlex = FetchOnAWorker();
    ASSERT_TRUE(AwaitRequests(kJwtPath, 1));

    SignIn(test::kSamEmail);
    auto forSam = FetchOnAWorker();
    // The reply is released once the account has taken note of Sam. Sooner, Alex's reply could
    // arrive while Alex is still the current user, and the test would prove nothing.
    EXPECT_TRUE(test::PumpUntil([&] { return !m_account.CheckIfChangedUser(); }));
    m_sandbox.Release();
    EXPECT_TRUE(IsJwtOf(forSam.get(), "2001"));
    EXPECT_FALSE(IsJwtOf(forAlex.get(), "1001"));
}

TEST_F(JwtTest, ClosingTheEditorEndsTheWaitForIt)
{
    const auto closer = QuitWhenHeld(kJwtPath);
    EXPECT_EQ(m_account.DoLoginAndGetJwtData(), L"");
    EXPECT_TRUE(theApp.m_bShuttingDown);
    MSG message;
    // The wait must leave the quit message for the outer loop, or the editor would not end. Taking
    // it out here keeps it from later waits.
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(JwtTest, ClosingTheEditorEndsTheWaitForTheCompaniesWithoutAMessage)
{
    const test::MessageBoxRecorder boxes;
    const auto closer = QuitWhenHeld("/api/v1/accounts/usercompanydetail");
    std::wstring company;
    EXPECT_FALSE(m_account.GetCompanyId(company, true));
    // Giving up because the editor closes is no error to report, even though this call may show
    // messages.
    EXPECT_THAT(boxes.Shown(), IsEmpty());
    EXPECT_EQ(m_account.GetCachedCompanyId(), L"");
}

} // namespace
