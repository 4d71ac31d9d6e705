/*
 * Drives the WinHTTP client against a local sandbox server and compares status and text with what
 * the server was told to send. Get makes a blocking request without a callback and takes the
 * outcome from GetResult, while Start makes an asynchronous one whose outcome reaches a global
 * list through RecordCompletion. Tests of dropped requests first wait until the server has seen
 * the request, then replace, destroy or cancel the client, and read the list after
 * WaitForCallbacks so that a late callback would show.
 */
#include "plugin/app/app.h"
#include "plugin/base/scope_exit.h"
#include "service/async_winhttp.h"
#include "tests/support/editor_test.h"
#include "tests/support/sandbox.h"

#include <winhttp.h>

#include <future>
#include <utility>

using testing::ElementsAre;

namespace {

using Result = std::pair<int, std::wstring>;

// Guards the list below, since a callback may append to it while the test thread polls it.
std::mutex g_lock;
std::vector<Result> g_completions;

// The callback gets the text first, but a Result holds the status first, so the two change places
// here.
void RecordCompletion(std::wstring text, int status)
{
    const std::lock_guard lock(g_lock);
    g_completions.emplace_back(status, std::move(text));
}

// Returns a copy made under the lock, so the caller can walk through it while further completions
// arrive.
std::vector<Result> Completions()
{
    const std::lock_guard lock(g_lock);
    return g_completions;
}

Result Get(const std::string& url, uint32_t timeoutMs = kHttpNoTimeout)
{
    CAsyncWinhttp client(kHttpUserAgent);
    EXPECT_TRUE(client.Connect(Utf8ToWString(url), nullptr, timeoutMs));
    EXPECT_TRUE(client.SendRequest(L"Accept: */*\r\n", {}, L"GET", false));
    Result result;
    result.first = client.GetResult(result.second);
    return result;
}

class HttpClient : public test::EditorTest {
protected:
    // Clears without the lock, which relies on the previous test's destructor having waited for
    // its callbacks.
    HttpClient() { g_completions.clear(); }
    // A destructor's body runs before the members are destroyed, so the callbacks end while the
    // sandbox still exists.
    ~HttpClient() override { CAsyncWinhttp::WaitForCallbacks(); }

    std::string Url(const std::string& target) const { return m_sandbox.Origin() + target; }

    // A failed ASSERT leaves this helper but not the test that called it.
    void Start(CAsyncWinhttp& client, const std::string& path, const HttpBody& body = {}) const
    {
        ASSERT_TRUE(client.Connect(Utf8ToWString(Url(path)), RecordCompletion, kHttpNoTimeout));
        ASSERT_TRUE(client.SendRequest({}, body, L"POST", true));
    }

    bool Arrives(const std::string& path) const
    {
        return test::PumpUntil([&] { return !m_sandbox.Requests(path).empty(); });
    }

    test::Sandbox m_sandbox{Profile().folder};
};

TEST_F(HttpClient, SendsEscapesHeadersAndBodyExactlyAsWritten)
{
    const std::string target = "/any%20path?email=a%2Bb%40c%26d&rate=100%25&x=a+b";
    const std::string body = "{\"name\":\"\xC3\xA9\"}\n";
    // The reply is registered under the decoded path, while the request is compared with the
    // escaped target. It is given twice, once for either origin.
    m_sandbox.Reply("/any path", 201, "made", 2);

    for (const std::string& origin : {m_sandbox.Origin(), m_sandbox.PlainOrigin()}) {
        CAsyncWinhttp client(kHttpUserAgent);
        ASSERT_TRUE(client.Connect(Utf8ToWString(origin + target), RecordCompletion, 30000));
        ASSERT_TRUE(client.SendRequest(L"First:one\r\nlast_one:two", body, L"POST", false));

        const test::SandboxRequest request = m_sandbox.Requests().back();
        // The colon matters, because "http" alone is also the beginning of an https origin.
        EXPECT_TRUE(origin.starts_with(request.scheme + ":"));
        EXPECT_EQ(request.target, target);
        EXPECT_EQ(request.rawBody, body);
        EXPECT_THAT(request.headers,
                    testing::IsSupersetOf({testing::Pair("user-agent", "VelmorSign"),
                                           testing::Pair("first", "one"),
                                           testing::Pair("last_one", "two")}));
    }
    EXPECT_EQ(Completions(), std::vector<Result>(2, {201, L"made"}));
}

TEST_F(HttpClient, GivesAnyStatusWithTheWholeText)
{
    // Makes 1,200,000 bytes of three-byte characters. A read that ends inside a character must not
    // spoil it, so the text has to be decoded across the borders of the chunks.
    std::string manyChunks;
    for (int i = 0; i < 400'000; ++i)
        manyChunks += "\xE2\x82\xAC";
    // The body with a null inside is 12 bytes long, but its text ends at the null, after "before".
    const struct {
        int status;
        std::string body;
        std::wstring text;
    } cases[] = {
        {204, "", L""},
        {401, "", L""},
        {500, "{\"why\":\"\xC3\xA9\"}", L"{\"why\":\"\u00e9\"}"},
        {200, std::string("before\0after", 12), L"before"},
        {200, manyChunks, std::wstring(400'000, L'\u20ac')},
    };
    for (const auto& [status, body, text] : cases) {
        m_sandbox.Reply("/page", status, body);
        // Comparing inside EXPECT_TRUE keeps a text of 400,000 characters out of a failure
        // message.
        EXPECT_TRUE(Get(Url("/page")) == Result(status, text)) << status << ", " << body.size();
    }

    m_sandbox.Script({.path = "/old", .status = 302, .headers = {{"Location", Url("/echo/1")}}});
    EXPECT_EQ(Get(Url("/old")), Result(200, L"203.0.113.11\n"));
}

TEST_F(HttpClient, SendsNothingWithoutAnOpenConnection)
{
    CAsyncWinhttp client(kHttpUserAgent);
    std::wstring text = L"untouched";
    EXPECT_FALSE(client.SendRequest({}, {}, L"GET", false));
    // Before any Connect the result is -1 and the text stays as it was. After a failed Connect, in
    // the loop below, it is 0 and the text is emptied.
    EXPECT_EQ(client.GetResult(text), -1);
    EXPECT_EQ(text, L"untouched");

    for (const wchar_t* url : {L"", L"no address"}) {
        EXPECT_FALSE(client.Connect(url, RecordCompletion, kHttpNoTimeout));
        EXPECT_FALSE(client.SendRequest({}, {}, L"GET", false));
        EXPECT_EQ(client.GetResult(text), 0);
        EXPECT_EQ(text, L"");
    }
    EXPECT_THAT(Completions(), testing::IsEmpty());
}

TEST_F(HttpClient, ARequestErrorGivesItsCodeAndNoText)
{
    m_sandbox.Hold("/silent");
    EXPECT_EQ(Get(Url("/silent"), 1500), Result(ERROR_WINHTTP_TIMEOUT, L""));

    for (const char* fault : {"drop", "cut"}) {
        m_sandbox.Fail("/echo/1", fault);
        // HTTP statuses have three digits, so a value above 1000 can only be an error code.
        EXPECT_THAT(Get(Url("/echo/1")), testing::Pair(testing::Gt(1000), L"")) << fault;
    }

    m_sandbox.Stop();
    EXPECT_EQ(Get(Url("/echo/1")), Result(ERROR_WINHTTP_CANNOT_CONNECT, L""));
}

TEST_F(HttpClient, TellsAServerThatItCannotTrustNothing)
{
    const test::Sandbox stranger(m_folder / "stranger", {.trusted = false});
    EXPECT_EQ(Get(stranger.Origin() + "/echo/1"), Result(ERROR_WINHTTP_SECURE_FAILURE, L""));
    // The certificate is refused during the handshake, before a path or header has been sent.
    EXPECT_THAT(stranger.Paths(), testing::IsEmpty());
}

TEST_F(HttpClient, ARunningRequestIsDroppedWhenItsClientIsReusedOrDestroyed)
{
    m_sandbox.Hold("/replaced");
    m_sandbox.Hold("/destroyed");
    m_sandbox.Reply("/wanted", 200, "wanted");
    {
        CAsyncWinhttp client(kHttpUserAgent);
        Start(client, "/replaced");
        // Without this wait the client could be reused before its request was under way, and
        // nothing would be dropped.
        ASSERT_TRUE(Arrives("/replaced"));
        Start(client, "/wanted");
        ASSERT_TRUE(test::PumpUntil([] { return !Completions().empty(); }));
        Start(client, "/destroyed");
        ASSERT_TRUE(Arrives("/destroyed"));
    }
    // Lets the held replies go and then waits for callbacks, so that a dropped request which still
    // reported would add a second entry.
    m_sandbox.Release();
    CAsyncWinhttp::WaitForCallbacks();
    EXPECT_THAT(Completions(), ElementsAre(Result(200, L"wanted")));
}

TEST_F(HttpClient, SurvivesBeingDestroyedAtEveryStageOfARequest)
{
    const std::string megabyte(1 << 20, 'x');
    m_sandbox.Reply("/large", 200, megabyte, test::SandboxScript::kForEver);
    for (int round = 0; round < 40; ++round) {
        CAsyncWinhttp client(kHttpUserAgent);
        Start(client, "/large", megabyte);
        // The pause grows from 0 ms in rounds 0 to 3 to 152 ms in round 39 (1521 / 10), so the
        // early stages of a request are tried more densely than the late ones.
        Sleep(round * round / 10);
    }
    CAsyncWinhttp::WaitForCallbacks();
    // A destroyed request may have no entry at all, but one that did complete must have the whole
    // megabyte.
    for (const Result& completion : Completions())
        EXPECT_EQ(completion.second.size(), megabyte.size()) << completion.first;
}

TEST_F(HttpClient, ShuttingDownReleasesAWaitingThreadAndRefusesNewRequests)
{
    m_sandbox.Hold("/silent");
    auto waiter = std::async(std::launch::async, [&] { return Get(Url("/silent")); });
    ASSERT_TRUE(Arrives("/silent"));

    // The flag is set before the cancelling, so no new request can slip in between the two. The
    // guard resets it even if an assertion ends the test early, since theApp is shared with later
    // tests.
    theApp.m_bShuttingDown = true;
    const ScopeExit restore([] { theApp.m_bShuttingDown = false; });
    CAsyncWinhttp::CancelAllRequests();
    EXPECT_EQ(waiter.get(), Result(ERROR_WINHTTP_OPERATION_CANCELLED, L""));

    CAsyncWinhttp client(kHttpUserAgent);
    // Connect still succeeds during the shutdown; it is SendRequest that refuses.
    ASSERT_TRUE(client.Connect(Utf8ToWString(Url("/echo/1")), nullptr, kHttpNoTimeout));
    EXPECT_FALSE(client.SendRequest({}, {}, L"GET", false));
}

} // namespace
