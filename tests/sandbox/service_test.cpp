/*
 * Plays the client of the sandbox's service calls: it has digests signed, takes envelopes from
 * creation to execution, exchanges tokens and fetches signature images. The envelope tests build
 * their requests with UploadBody and Record and read the outcome through Verdict, which turns a
 * reply into one text to compare. The sandbox keeps each envelope's status between calls, so the
 * order of the calls is part of what is tested. m_token decides for which user and company a call
 * is made.
 */
#include "platform/editor/core/crypt.h"
#include "tests/sandbox/sandbox_test.h"
#include "tests/support/native.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class SandboxService : public SandboxTest {
protected:
    // Takes the body by value and adds the members that uploads and history entries have in
    // common.
    static Json::Value About(const Json::Value& envelope, Json::Value body)
    {
        body["envelopeId"] = envelope["envelopeId"];
        body["ipAddress"] = "203.0.113.7";
        body["location"] = "Sandbox";
        return body;
    }

    // Gives a body with every member filled in, so that a test can spoil one of them and know what
    // the refusal is about.
    static Json::Value UploadBody(const Json::Value& envelope, const std::string& pdf = "%PDF-1.7")
    {
        return About(envelope, JsonObject({{"documentIds", envelope["documentIds"]},
                                           {"base64FileString", JsonArray({ToBase64(pdf)})},
                                           {"signatureSource", ""}}));
    }

    // These two return the refusal, or "success".
    std::string Upload(const Json::Value& body) const
    {
        return Verdict(Post("/api/folders/uploadExecutedDocument", body));
    }

    std::string Record(const Json::Value& envelope, const char* change) const
    {
        const Json::Value body = JsonObject(
            {{"change_type", change}, {"change_date", "now"}, {"source", "velmorEditor"}});
        return Verdict(Post("/api/folders/updateEnvelopeHistory", About(envelope, body)));
    }

    static std::string Verdict(const Json::Value& reply)
    {
        // A refusal's description wins over the result. A reply with neither gives an empty text,
        // which equals neither "success" nor any expected reason.
        return reply.get("error_description", reply["result"]).asString();
    }
};

// Reads four bytes as a number with the highest byte first, as PNG stores them: 00 00 01 2C gives
// 1 * 256 + 44 = 300. The bytes must be unsigned, or one from 0x80 up would be sign-extended and
// overwrite the higher bits.
unsigned PngNumber(const Json::Value& base64, size_t offset)
{
    unsigned number = 0;
    for (const unsigned char byte : FromBase64(base64.asString()).substr(offset, 4))
        number = number << 8 | byte;
    return number;
}

TEST_F(SandboxService, SignatureOverADigestVerifiesForThatContentOnly)
{
    // Only the digest is sent, so the service signs without seeing the content.
    const auto sign = [&](const std::string& digest) {
        return Post("/api/folders/getPKCS7", JsonObject({{"digestBASE64", ToBase64(digest)}}));
    };
    const Path pkcs7 =
        WriteBytes(m_profile / L"signature.der",
                   FromBase64(sign(editor::Sha256("contract"))["pkcs7Data"].asString()));
    // The signature does not contain the content, so openssl gets it separately, and -binary keeps
    // it from converting line ends. The CA file ties the signer to the sandbox's own authority.
    const auto verify = [&](const char* content) {
        return RunNative({"openssl", "cms", "-verify", "-binary", "-inform", "der", "-in",
                          NativePath(pkcs7), "-content",
                          NativePath(WriteBytes(m_profile / L"content", content)), "-CAfile",
                          NativePath(m_sandbox->AuthorityFile())});
    };

    EXPECT_EQ(verify("contract").status, 0);
    EXPECT_NE(verify("contracT").status, 0);
    // A SHA-256 digest has 32 bytes, so these twenty are refused.
    EXPECT_THAT(Verdict(sign("twenty bytes of text")), HasSubstr("SHA-256"));
}

TEST_F(SandboxService, AnEnvelopeIsExecutedOnceAndOnlyAfterItWasSigned)
{
    const Json::Value envelope = CreateEnvelope();
    // Three megabytes of bytes that are not valid UTF-8, to show that a large binary document
    // arrives unchanged.
    const std::string pdf = "%PDF-1.7" + std::string(3 << 20, '\xfe');

    EXPECT_THAT(Upload(UploadBody(envelope)), HasSubstr("not been signed"));
    EXPECT_EQ(Record(envelope, "EnvelopeSigned"), "success");
    // This company keeps its documents online, so a history entry alone may not execute the
    // envelope; the upload does it and adds the entry itself, as the history below shows.
    EXPECT_THAT(Record(envelope, "EnvelopeExecuted"), HasSubstr("by uploading"));
    EXPECT_EQ(Upload(UploadBody(envelope, pdf)), "success");
    EXPECT_THAT(Upload(UploadBody(envelope)), HasSubstr("is already 'EXECUTED'"));

    const SandboxEnvelope stored = m_sandbox->Envelopes().at(0);
    EXPECT_EQ(stored.status, "EXECUTED");
    EXPECT_THAT(stored.history, ElementsAre("EnvelopeSigned", "EnvelopeExecuted"));
    // Compares inside EXPECT_TRUE so that a failure does not print megabytes.
    EXPECT_TRUE(ReadBytes(stored.document) == pdf);
}

TEST_F(SandboxService, ACompanyThatKeepsNothingOnlineExecutesByHistory)
{
    // The account is changed before the envelope is created, and the envelope's reply reports the
    // setting as the text "false". The rules then turn around: the upload is refused and the
    // history entry executes.
    m_sandbox->SetAccount(
        {.email = kAlexEmail, .companies = {{.id = "1001", .saveDocumentOnline = false}}});
    const Json::Value envelope = CreateEnvelope();

    EXPECT_EQ(envelope["saveDocumentOnline"], "false");
    EXPECT_THAT(Upload(UploadBody(envelope)), HasSubstr("does not keep"));
    EXPECT_EQ(Record(envelope, "EnvelopeExecuted"), "success");
    EXPECT_EQ(m_sandbox->Envelopes().at(0).status, "EXECUTED");
}

TEST_F(SandboxService, AFaultyUploadChangesNothing)
{
    m_token = m_sandbox->AccessToken(kSamEmail, "2001");
    const Json::Value envelope = CreateEnvelope();
    ASSERT_EQ(Record(envelope, "EnvelopeSigned"), "success");

    // Each row replaces one member of a valid body and names a part of the expected refusal. The
    // values include a number in place of a text, a trailing line break, and a line break inside
    // the Base64.
    const std::tuple<const char*, Json::Value, const char*> cases[] = {
        {"envelopeId", 7, "'envelopeId'"},
        {"documentIds", JsonArray({"7"}), "does not belong"},
        {"ipAddress", "203.0.113.7\n", "'ipAddress'"},
        {"location", Json::nullValue, "'location'"},
        {"base64FileString", JsonArray({""}), "'base64FileString'"},
        {"base64FileString", JsonArray({ToBase64("no document")}), "PDF"},
        {"base64FileString", JsonArray({"JVBERi0x\r\nLjc="}), "Base64"},
    };
    for (const auto& [member, value, reason] : cases) {
        Json::Value body = UploadBody(envelope);
        body[member] = value;
        EXPECT_THAT(Upload(body), HasSubstr(reason));
    }
    // The same user in another company is told that the envelope does not exist, not that access
    // is denied.
    m_token = m_sandbox->AccessToken(kSamEmail, "2002");
    EXPECT_THAT(Upload(UploadBody(envelope)), HasSubstr("does not exist in this company"));

    // Checked once after all eight refusals: the status is still the one from before them, and no
    // document was written.
    EXPECT_EQ(m_sandbox->Envelopes().at(0).status, "SIGNED");
    EXPECT_FALSE(std::filesystem::exists(m_sandbox->Envelopes().at(0).document));
}

TEST_F(SandboxService, EachTokenOpensOnlyWhatItIsFor)
{
    const std::string cloudToken = m_sandbox->SignIn();
    // The tokens form a chain: the sign-in gives the cloud token, that gives the JWT, and the JWT
    // is exchanged for an access token to one company. The company must be one of the user's own,
    // and no link can stand in for another.
    const std::string jwt = m_sandbox->Jwt(cloudToken);
    const auto exchange = [&](const std::string& token, const std::string& company) {
        return Verdict(Post("/api/v1/oauth2/access_token?velmor_access_token=" + token +
                                "&companyId=" + company,
                            {}));
    };
    EXPECT_EQ(exchange(jwt, "1001"), "success");
    EXPECT_THAT(exchange(jwt, "2001"), HasSubstr("does not belong"));
    EXPECT_THAT(exchange(cloudToken, "1001"), StartsWith("Error in connection with velmor JWT"));

    EXPECT_EQ(Get("/getip").status, 200);
    // The bearer is valid but goes without the app_id, which gives 403 and not the 401 of a bad
    // token.
    EXPECT_EQ(
        HttpGet(m_sandbox->Origin() + "/getip", {{"Authorization", "Bearer " + m_token}}).status,
        403);
    EXPECT_EQ(Get("/cloud/user?JWT=" + jwt).status, 401);
    EXPECT_EQ(Get("/control/secrets").status, 403);
    // Ends the access tokens only; the cloud token and the JWT still work below.
    m_sandbox->Revoke("access");
    EXPECT_EQ(Get("/getip").status, 401);

    m_token = cloudToken;
    EXPECT_EQ(Get("/getip").status, 401);
    EXPECT_EQ(ParseJson(Get("/cloud/user?JWT=" + jwt).body)["ret"], 0);
    m_token = m_sandbox->SignIn(kSamEmail);
    // The JWT belongs to the first user, so with another user's cloud token the reply's ret is 1
    // instead of 0.
    EXPECT_EQ(ParseJson(Get("/cloud/user?JWT=" + jwt).body)["ret"], 1);
}

// The client takes the ratio of the two heights, and stretches the final image over the placement.
TEST_F(SandboxService, TheFinalImageIsAsWideAsItsSourceAndTaller)
{
    // Offsets in a PNG file: 8 bytes of signature, 4 of chunk length and 4 of chunk type come
    // before the width, and the height follows it.
    constexpr size_t kWidth = 16;
    constexpr size_t kHeight = 20;
    const auto request = [&](const std::string& png) {
        return Post("/api/parties/getPartySignImage",
                    JsonObject({{"fieldType", "signature"}, {"imageSource", ToBase64(png)}}));
    };
    const Json::Value reply = request(SmallPng());
    const Json::Value& source = reply["imageSource"];

    ASSERT_EQ(Verdict(reply), "success");
    // The source is 8 by 4 pixels, so its width must still be twice its height in the reply,
    // whatever the scale.
    EXPECT_EQ(PngNumber(source, kWidth), 2 * PngNumber(source, kHeight));
    EXPECT_EQ(PngNumber(reply["imageSourceWithDetails"], kWidth), PngNumber(source, kWidth));
    EXPECT_GT(PngNumber(reply["imageSourceWithDetails"], kHeight), PngNumber(source, kHeight));
    // The first 40 bytes still contain the signature and the header, but the image data is cut
    // off, and that is refused too.
    EXPECT_THAT(Verdict(request(SmallPng().substr(0, 40))), HasSubstr("not a PNG"));
}

} // namespace
} // namespace test
