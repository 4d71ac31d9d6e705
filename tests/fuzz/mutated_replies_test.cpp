// Service replies that the fuzz suites found to break something.

#include "tests/service/esign_test.h"

namespace {

using namespace test;

class MutatedReplies : public ESignTest {};

TEST_F(MutatedReplies, ATokenReplyWhoseAddressIsNoWebAddressLeavesTheServiceWhereItWas)
{
    for (const char* address : {"AAAA", "\\u00e8\\ufffd", "ftp://localhost/", "localhost"}) {
        SCOPED_TRACE(address);
        m_sandbox.Reply(kTokenPath, 200,
                        R"({"access_token":"abc","instance_url":")" + std::string(address) +
                            R"("})");
        EXPECT_EQ(m_api.GetESignNimbraAccessToken(true), L"abc");

        // The sandbox takes "abc" for no token, so the call asks for a new one, where it did
        // before.
        EXPECT_TRUE(m_api.CreateSignature({.imageBase64 = kPngBase64}));
        EXPECT_NE(m_api.GetESignNimbraAccessToken(true), L"");
    }
}

} // namespace
