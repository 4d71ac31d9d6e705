// The access token and the domain: when they are asked for, and for whom they are kept.

#include "plugin/base/preferences.h"
#include "tests/service/esign_test.h"

using namespace test;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

class AccessToken : public ESignTest {
protected:
    std::wstring Token(bool forceRefresh = false)
    {
        return m_api.GetESignNimbraAccessToken(forceRefresh);
    }

    // Whom the service takes the client for; nobody when the call fails.
    std::string Caller()
    {
        if (!m_api.DeleteSignature(false))
            return {};
        const SandboxRequest request = m_sandbox.Requests(kDeletePath).back();
        return request.account + " " + request.companyId;
    }
};

TEST_F(AccessToken, IsKeptUntilAFreshOneIsAskedForAndIsStoredProtected)
{
    const std::wstring first = Token();
    EXPECT_EQ(Token(), first);
    const std::wstring second = Token(true);
    EXPECT_THAT(second, testing::Not(testing::AnyOf(first, L"")));
    EXPECT_EQ(CountOf(kTokenPath), 2u);

    const std::string stored = WStringToUtf8(GetPrefString(L"VelmorSign\\Cache", L"Token"));
    EXPECT_NE(stored, "");
    EXPECT_THAT(stored + FromBase64(stored), testing::Not(HasSubstr(WStringToUtf8(second))));

    m_account.ClearUserInfo();
    EXPECT_EQ(Token(true), second);
    EXPECT_EQ(CountOf(kTokenPath), 2u);
}

// At start the company count and the synchronisation sign in side by side. A look-up that
// begins while nothing is held has nobody else's to forget, and must keep what the other obtains.
TEST_F(AccessToken, ACompanyLookUpBeforeAnyJwtIsHeldKeepsWhatWasObtainedForTheSameUser)
{
    const std::wstring token = Token();
    m_account.ClearUserInfo();
    ASSERT_EQ(Token(), token);

    std::wstring companyId;
    EXPECT_TRUE(m_account.ResolveCompanyId(companyId, L"1001", false));
    EXPECT_EQ(companyId, L"1001");
    EXPECT_NE(m_account.GetJwt(), L"");
    EXPECT_EQ(Token(), token);
    EXPECT_EQ(CountOf(kTokenPath), 1u);
}

TEST_F(AccessToken, IsNeverSentForAnotherUserOrCompany)
{
    // Kim shares Alex's company, so the service would not object to a mix-up.
    m_sandbox.SetAccount({.email = "kim@example.com", .companies = {{"1001"}, {"1002"}}});
    EXPECT_EQ(Caller(), std::string(kAlexEmail) + " 1001");

    // The account has not been told of the change, and still holds Alex's JWT.
    SignIn("kim@example.com");
    m_account.SaveCompanyCache(L"1001", 2);
    EXPECT_EQ(Caller(), "kim@example.com 1001");
    m_account.SaveCompanyCache(L"1002", 2);
    EXPECT_EQ(Caller(), "kim@example.com 1002");

    // Without a JWT only the stored token is left, which is Kim's for 1002.
    m_account.ClearUserInfo();
    EXPECT_EQ(Caller(), "kim@example.com 1002");
    m_account.SaveCompanyCache(L"1001", 2);
    EXPECT_EQ(Token(), L"");
    SignIn(kAlexEmail);
    m_account.SaveCompanyCache(L"1002", 1);
    EXPECT_EQ(Token(), L"");
}

TEST_F(AccessToken, ARefusedJwtIsReplacedOnce)
{
    m_sandbox.Revoke("jwt");
    EXPECT_NE(Token(), L"");
    EXPECT_EQ(CountOf(kTokenPath), 2u);

    m_sandbox.Reply(kTokenPath, 200,
                    R"({"error_description":"Error in connection with velmor JWT"})",
                    SandboxScript::kForEver);
    EXPECT_EQ(Token(true), L"");
    EXPECT_EQ(CountOf(kTokenPath), 4u);
    EXPECT_EQ(m_account.GetJwt(), L"");
    EXPECT_THAT(m_api.GetErrorMessage(), StartsWith(L"Error in connection"));
}

TEST_F(AccessToken, WithoutOneNoCallIsMade)
{
    for (const char* fault : {"500", "garbage", "types", "empty", "drop", "cut"}) {
        m_sandbox.Fail(kTokenPath, fault);
        EXPECT_EQ(Caller(), "") << fault;
    }
    m_account.SaveCompanyCache(L"", 0);
    EXPECT_EQ(Caller(), "");
    EXPECT_EQ(CountOf(kTokenPath), 6u);
    EXPECT_EQ(CountOf(kDeletePath), 0u);
}

TEST_F(AccessToken, ItsReplyNamesTheDomainWhichIsNeverAFormat)
{
    m_sandbox.Reply(kTokenPath, 200,
                    R"({"access_token":"T%s","instance_url":"https://host.example/%n%s//"})");
    EXPECT_EQ(
        m_api.GetLandingPageURL(LandingPage::BulkSend),
        L"https://host.example/%n%s//landingpage?access_token=T%s&landingpage=bulk&lang=en-US");
    EXPECT_EQ(m_api.GetDomain(), L"https://host.example/%n%s/");
    EXPECT_EQ(m_api.GetRequestURL(ApiEndpoint(20)), m_api.GetDomain());
    EXPECT_EQ(WStringToUtf8(m_api.GetRequestURL(ApiEndpoint::UserLocation)),
              m_sandbox.Origin() + "/getip");
}

TEST_F(AccessToken, GoesWithTheApplicationIdentifierOfTheEnvironment)
{
    for (const int environment : {0, 1, 2, 3}) {
        Profile().preferences.SetInt(L"VelmorSign", L"IfDevelopEnv", environment);
        EXPECT_NE(Token(true), L"");
        EXPECT_EQ(m_sandbox.Requests(kTokenPath).back().headers.at("app_id"),
                  environment % 3 == 0 ? m_sandbox.AppId() : m_sandbox.DevelopAppId());
    }
}

TEST_F(AccessToken, AFailedDomainLookUpSaysSoInWords)
{
    SignOut();
    EXPECT_EQ(m_api.GetDomain(), L"");
    EXPECT_EQ(m_api.GetErrorMessage(), L"");
    EXPECT_EQ(m_api.GetRequestURL(ApiEndpoint::DocumentsList), L"");
    EXPECT_THAT(m_api.GetErrorMessage(), HasSubstr(L"could not be found"));
}

} // namespace
