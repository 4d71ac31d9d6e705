/*
 * Takes the sandbox through restarts, planned faults, scripted replies and trust in its
 * certificate authority. Several tests replace the fixture's m_sandbox over the same profile
 * folder, which carries the state from one sandbox to the next. Where a reply is held, the request
 * runs on another thread, because Get blocks until Release, while the test's own thread watches
 * the recorded requests to know when it may go on.
 */
#include "platform/editor/core/value_store.h"
#include "tests/sandbox/sandbox_test.h"
#include "tests/support/editor_test.h"

#include <future>

namespace test {
namespace {

using testing::HasSubstr;
using testing::Not;

using SandboxRunning = SandboxTest;

TEST_F(SandboxRunning, ARestartKeepsTheStateButStoresNoToken)
{
    CreateEnvelope("kept.pdf");
    // Puts the token into a request's address, where the request log could pick it up.
    Get("/documentsList?accessToken=" + m_token);
    // The secrets must be fetched before the reset, which leaves m_sandbox empty.
    const std::vector<std::string> secrets = m_sandbox->Secrets();
    m_sandbox.reset();
    const std::string stored = ReadBytes(m_profile / L"sandbox" / L"state.json") +
                               ReadBytes(m_profile / L"sandbox" / L"requests.jsonl");
    m_sandbox.emplace(m_profile.path(), SandboxOptions{.https = false});

    EXPECT_THAT(Get("/documentsList?accessToken=" + m_token).body, HasSubstr("kept.pdf"));
    // Position 0 means that the address starts with "http:"; one with "https:" would not match, as
    // its colon comes a letter later.
    EXPECT_EQ(editor::ValueStore(m_profile / L"preferences.ini")
                  .Get(L"TPDFServer", L"DefaultDomain")
                  ->find(L"http:"),
              0u);
    // Shows that the log was really read; with empty text the checks for secrets below would pass
    // without proving anything. The count of three does the same for the list of secrets.
    EXPECT_THAT(stored, HasSubstr(R"("path":"/api/folders/createEnvelope")"));
    ASSERT_EQ(secrets.size(), 3u);
    for (const std::string& secret : secrets)
        EXPECT_THAT(stored, Not(HasSubstr(secret)));
}

TEST_F(SandboxRunning, EachFaultSpoilsTheReplyInItsOwnWay)
{
    const std::string plan = "/api/v1/accounts/subscriptiondetails";
    // Status 0 means that no complete reply arrived, and "null" that the body holds no JSON.
    const std::tuple<std::string, int, const char*> cases[] = {
        {"503", 503, "null"},
        {"garbage", 200, "null"},
        {"types", 200, R"({"result": "success", "plan": "unexpected"})"},
        {"empty", 200, R"({"result": "success"})"},
        {"drop", 0, "null"},
        {"cut", 0, "null"},
    };
    const std::string faultOfPlan = plan + "=";
    for (const auto& [kind, status, json] : cases) {
        m_sandbox.emplace(m_profile.path(), SandboxOptions{.faults = {faultOfPlan + kind}});
        // Asks twice, since a fault must not be used up by the first request. The fault names the
        // path alone and still applies when a query follows.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const HttpReply reply = Get(plan + "?companyId=1001");
            EXPECT_EQ(reply.status, status) << kind;
            EXPECT_EQ(ParseJson(reply.body), ParseJson(json)) << kind;
        }
    }
    // An unknown kind is refused when the sandbox is constructed, with a message that shows the
    // expected form.
    EXPECT_THAT(
        [&] { m_sandbox.emplace(m_profile.path(), SandboxOptions{.faults = {plan + "=slow"}}); },
        testing::ThrowsMessage<std::runtime_error>(HasSubstr("/PATH=KIND")));
}

TEST_F(SandboxRunning, AScriptTakesItsTurnAndAHeldReplyBlocksNoOther)
{
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end.
    const std::string bytes("a\0\xff", 3);
    // With skip = 1 the first request gets the normal reply, the second gets the script, and the
    // third is normal again.
    m_sandbox->Script({.path = "/echo/1", .skip = 1, .status = 418, .body = bytes, .hold = true});
    EXPECT_EQ(Get("/echo/1").status, 200);

    auto held = std::async(std::launch::async, [&] { return Get("/echo/1"); });
    // Waits until the held request has been recorded; otherwise the next Get could take the
    // script's turn and block this thread.
    EXPECT_TRUE(PumpUntil([&] { return m_sandbox->Requests("/echo/1").size() == 2; }));
    EXPECT_EQ(Get("/echo/1").status, 200);
    EXPECT_EQ(held.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    m_sandbox->Release();
    const HttpReply reply = held.get();
    EXPECT_EQ(reply.status, 418);
    EXPECT_EQ(reply.body, bytes);
}

// A held fault keeps every reply on its path until a release, and then gives the real one.
TEST_F(SandboxRunning, AHoldFaultKeepsTheRealReplyBack)
{
    m_sandbox.emplace(m_profile.path(), SandboxOptions{.faults = {"/echo/1=hold"}});
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto held = std::async(std::launch::async, [&] { return Get("/echo/1"); });
        EXPECT_TRUE(
            PumpUntil([&] { return m_sandbox->Requests("/echo/1").size() == attempt + 1u; }));
        // Allows some time in which a reply that was not held would have arrived.
        EXPECT_EQ(held.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        m_sandbox->Release();
        EXPECT_EQ(held.get().status, 200);
    }
}

TEST(SandboxTrust, OnlyATrustedAuthorityIsAccepted)
{
    const ScratchFolder first;
    const ScratchFolder second;
    const Sandbox untrusted(first.path(), {.trusted = false});
    EXPECT_EQ(HttpGet(untrusted.Origin() + "/").status, 0);
    // The plain address answers, so the status 0 above comes from the missing trust and not from a
    // sandbox that is not running.
    EXPECT_EQ(HttpGet(untrusted.PlainOrigin() + "/").status, 200);

    const Sandbox trusted(second.path());
    EXPECT_EQ(HttpGet(trusted.Origin() + "/").status, 200);
}

} // namespace
} // namespace test
