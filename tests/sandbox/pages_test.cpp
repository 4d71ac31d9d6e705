/*
 * Plays a browser at the sandbox's HTML pages: it opens them with a token or ticket in the
 * address, reads values out of the markup and posts forms back. Get and Post send m_token as the
 * bearer, and the tests assign it anew to change who is asking, so each assignment affects the
 * requests after it. Submit sends no bearer; there the session that Attribute took from a page
 * speaks for the caller.
 */
#include "tests/sandbox/sandbox_test.h"

#include <regex>

namespace test {
namespace {

using testing::HasSubstr;
using testing::Not;

class SandboxPages : public SandboxTest {
protected:
    HttpReply Submit(const std::string& path, const std::string& fields) const
    {
        return HttpPost(m_sandbox->Origin() + path, fields,
                        {{"Content-Type", "application/x-www-form-urlencoded"}});
    }
};

// The first value of the attribute, as a browser reads it.
std::string Attribute(const std::string& page, const std::string& name)
{
    // Without a match the result is an empty string, so a missing attribute shows up only in the
    // request that uses it.
    std::smatch match;
    std::regex_search(page, match, std::regex(name + "=\"([^\"]*)\""));
    return std::regex_replace(match.str(1), std::regex("&amp;"), "&");
}

TEST_F(SandboxPages, EachChecksItsToken)
{
    // This token comes from a sign-in and is of another kind than m_token. Get goes on sending the
    // valid m_token as the bearer, so a 401 shows that the page judges the token in its address.
    const std::string otherToken = m_sandbox->SignIn();
    for (const std::string page :
         {"/documentsList?accessToken=", "/landingpage?landingpage=bulk&access_token="}) {
        EXPECT_EQ(Get(page + m_token).status, 200) << page;
        EXPECT_EQ(Get(page + otherToken).status, 401) << page;
    }
    for (const std::string page :
         {"/document?accessToken=", "/sending?session=", "/cloud/signature?ticket="})
        EXPECT_EQ(Get(page + otherToken).status, 401) << page;
}

TEST_F(SandboxPages, TheListShowsTheCompanysOwnEnvelopesEscaped)
{
    // The same user works in two companies, and the list for 2002 must not show what was made
    // under 2001.
    m_token = m_sandbox->AccessToken(kSamEmail, "2001");
    CreateEnvelope("elsewhere.pdf");
    m_token = m_sandbox->AccessToken(kSamEmail, "2002");
    // The name mixes markup, a quote and braces: the first two must be escaped, and the braces
    // must come through unchanged.
    CreateEnvelope("<script>{}\".pdf");

    const std::string page = Get("/documentsList?accessToken=" + m_token).body;
    EXPECT_THAT(page, HasSubstr("&lt;script&gt;{}&quot;.pdf"));
    EXPECT_THAT(page, Not(HasSubstr("elsewhere")));
}

TEST_F(SandboxPages, TheSignaturePageOpensOnceAndItsImagesOnlyToTheirOwner)
{
    m_token = m_sandbox->SignIn();
    Post("/cloud/upload",
         JsonObject({{"contentType", "image/png"}, {"data", ToBase64(SmallPng())}}));
    const std::string address =
        "/cloud/signature?ticket=" +
        Post("/cloud/ticket", JsonObject({{"returnUrl", "/"}}))["data"]["ticket"].asString();

    // The first opening uses up the ticket, so the image's address has to be taken from this
    // reply; the same address then gives 401.
    const std::string image = Attribute(Get(address).body, "data-image-url");
    EXPECT_EQ(Get(address).status, 401);
    // The address is complete and carries its own token, so the request needs no headers.
    EXPECT_EQ(HttpGet(image).body, SmallPng());

    // Cutting here works because the token is the last parameter. Without it the bearer decides:
    // nobody gets 401, the owner gets the image, and another user gets 404 as if there were none.
    const std::string withoutToken = image.substr(0, image.find("&access-token="));
    EXPECT_EQ(HttpGet(withoutToken).status, 401);
    EXPECT_EQ(HttpGet(withoutToken, Headers()).body, SmallPng());
    m_token = m_sandbox->SignIn(kSamEmail);
    EXPECT_EQ(HttpGet(withoutToken, Headers()).status, 404);
}

TEST_F(SandboxPages, ASendingSessionSharesItsEnvelope)
{
    Json::Value body = JsonObject({{"folderName", "Lease"},
                                   {"fileNames", JsonArray({"Lease.pdf"})},
                                   {"base64FileString", JsonArray({ToBase64("%PDF-1.7")})},
                                   {"inputType", "base64"},
                                   {"envelopeTransactionSource", "velmorEditor-txn"}});
    // The flags are the text "true", not JSON booleans.
    for (const char* flag : {"createEmbeddedSendingSession", "enableStepByStep",
                             "processAcroFields", "processTextTags"})
        body[flag] = "true";
    const Json::Value session = Post("/api/folders/createfolder", body)["embeddedSendingSession"];
    const std::string form =
        "session=" + Attribute(HttpGet(session["embeddedSessionURL"].asString()).body, "value");

    // A refused recipient must leave the envelope a draft; only the accepted one below shares it.
    EXPECT_EQ(Submit("/sending", form + "&email=nobody").status, 400);
    EXPECT_EQ(m_sandbox->Envelopes().at(0).status, "DRAFT");
    EXPECT_THAT(Submit("/sending", form + "&email=kim%40example.com").body,
                HasSubstr("sent to kim@example.com"));
    EXPECT_EQ(m_sandbox->Envelopes().at(0).status, "SHARED");
}

TEST_F(SandboxPages, SigningUpMakesAnAccountButReplacesNone)
{
    const std::string form = "session=" + Attribute(Get("/cloud/signup").body, "value");

    // A form without the page's session is turned away before an account can be made.
    EXPECT_EQ(Submit("/cloud/signup", "email=kim%40example.com").status, 401);
    EXPECT_EQ(Submit("/cloud/signup", form + "&email=" + kAlexEmail).status, 400);
    // %2B stands for a plus sign, which would be read as a space if it were sent plainly in a
    // form.
    EXPECT_EQ(Submit("/cloud/signup", form + "&email=kim%2B1%40example.com").status, 200);
    // The new account can be looked up at once and starts with a single company.
    EXPECT_EQ(ParseJson(Get("/api/v1/accounts/usercompanydetail?email=kim%2B1%40example.com")
                            .body)["total_companies"],
              1);
}

} // namespace
} // namespace test
