// Mutated replies of the cloud account, the JWT and the user's companies: a few in ./test, the
// long runs in scripts/fuzz.

#include "tests/fuzz/mutator.h"
#include "tests/service/user_info_test.h"
#include "tests/support/message_boxes.h"

#include <json/reader.h>

#include <sstream>

namespace {

using namespace test;

// The seeds must be sound JSON, since they are mutated as parsed values; a typing error in one is
// reported as a test failure.
Json::Value Parsed(const std::string& text)
{
    Json::Value value;
    std::istringstream stream(text);
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), stream, &value, nullptr));
    return value;
}

class CloudReplyFuzz : public UserInfoTest {
protected:
    // Signing in here gives each test an account that is ready to send requests.
    CloudReplyFuzz() { SignIn(); }
};

TEST_F(CloudReplyFuzz, MutatedRepliesFailOrSucceedCleanly)
{
    const MessageBoxRecorder boxes;
    const Json::Value jwt =
        Parsed(R"({"ret":0,"message":"","data":{"jwt":"eyJ.x.y","expire":3600}})");
    const Json::Value user = Parsed(
        R"({"ret":0,"data":{"enterpriseList":{"enterprise":[{"id":"7","companyId":[1001,"1002"]}],)"
        R"("invitedByEnts":[{"id":"8","companyId":["2001"]}]}}})");
    Mutator mutator(50);
    FuzzBudget budget(1500, std::chrono::seconds(1500));
    int succeeded = 0;
    while (budget.Next()) {
        const bool ofJwt = mutator.Chance(50);
        // Three of the five are 200, so most replies get past the status check to the parsing.
        const int statuses[] = {200, 200, 200, 400, 500};
        const std::string body = mutator.MutateJson(ofJwt ? jwt : user);
        // Kept before it is used, so that the input is at hand if this round crashes.
        KeepInput("cloud-reply.json", body);
        m_sandbox.Reply(ofJwt ? "/cloud/jwt" : "/cloud/user", statuses[mutator.Below(5)], body);
        if (ofJwt) {
            // Forgets what earlier rounds stored, so that the token must come from this reply.
            m_account.ClearUserInfo();
            succeeded += m_account.GetJwtData().empty() ? 0 : 1;
        } else {
            std::wstring id;
            succeeded += m_account.ResolveCompanyId(id, L"1001", false) ? 1 : 0;
        }
        // An unused reply must not answer the next round's request.
        m_sandbox.ClearScripts();
    }
    // Successes are only reported: any outcome passes, as long as the calls return.
    std::printf("cloud replies tried: %d, successes: %d, message boxes: %zu\n", budget.Tried(),
                succeeded, boxes.Shown().size());
}

} // namespace
