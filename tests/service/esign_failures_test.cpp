// How the REST client's calls end when the service, the network or the document fails them.

#include "tests/service/esign_test.h"

#include <winhttp.h>

#include <future>

using namespace test;
using testing::HasSubstr;

namespace {

// What a failure makes of the error text.
enum class Text { Untouched, Reply, Unknown, ReplyIfEmpty, UnknownIfEmpty };

// One row for each call of the client, with what is expected of it when its path fails. The tests
// run every rule over all the rows, so a new call needs a row but no new test.
struct CallCase {
    const char* name;
    const char* path;
    bool repeatsAfter401;
    // Applies to a reply with status 503; the next field applies to status 200 with a body that is
    // not JSON.
    Text afterBadStatus;
    Text afterGarbage;
    // The text expected after a refusal, which shows whether the call takes "message" or
    // "error_description" from the reply.
    const wchar_t* refusalReason;
    bool needsMembers; // a success without its members is a failure
    // Captures the fixture and writes to its members, so a row must not outlive the test that made
    // it.
    std::function<bool()> run;
};

class ServiceFailures : public ESignTest {
protected:
    std::vector<CallCase> Calls();

    bool OutputsAreUntouched() const
    {
        return m_envelope.envelopeId == L"old" && m_images.empty() && m_pkcs7 == "old" &&
               m_url == L"old" && m_parts.empty() && m_accounts.empty();
    }

    void PutInErrorText(const std::wstring& text)
    {
        // Uses the store call because it takes the body of a bad status over as the error text,
        // even an empty one. This sets the text to any value through the public interface.
        m_sandbox.Reply(kStorePath, 500, WStringToUtf8(text));
        m_api.CreateSignature({});
        ASSERT_EQ(m_api.GetErrorMessage(), text);
    }

    // Tries the reply on an empty error text and on one that an earlier call left.
    void ExpectErrorText(const CallCase& call, int status, const std::wstring& reply, Text rule)
    {
        // Splits the rule in two: whether an earlier text survives, and what a new text consists
        // of. With UnknownIfEmpty, status 503 and reply "Busy", an empty text becomes
        // UnknownErrorText(503), while "earlier" stays "earlier".
        const bool keepsEarlier = rule != Text::Reply && rule != Text::Unknown;
        const bool isReply = rule == Text::Reply || rule == Text::ReplyIfEmpty;
        const std::wstring fresh =
            rule == Text::Untouched ? L"" : (isReply ? reply : UnknownErrorText(status));
        for (const std::wstring earlier : {L"", L"earlier"}) {
            // Must come before the reply under test is set. In the row for the store call both use
            // the same path, and the set-up would otherwise receive that reply.
            PutInErrorText(earlier);
            m_sandbox.Reply(call.path, status, WStringToUtf8(reply));
            EXPECT_FALSE(call.run());
            EXPECT_EQ(m_api.GetErrorMessage(), keepsEarlier && !earlier.empty() ? earlier : fresh);
        }
    }

    // The members start with recognisable values, or empty, so that a failed call which writes to
    // its output is noticed.
    EnvelopeInfo m_envelope{.envelopeId = L"old"};
    std::vector<FinalSignatureInfo> m_images;
    std::string m_pkcs7 = "old";
    std::wstring m_url = L"old";
    std::vector<SignatureAppearance> m_parts;
    std::vector<UserAccountEntry> m_accounts;
};

std::vector<CallCase> ServiceFailures::Calls()
{
    using enum Text;
    // 43 letters and one "=" are the Base64 form of 32 bytes, the length of a SHA-256 digest.
    const std::wstring digest = std::wstring(43, L'A') + L"=";
    // The envelope and the stored signature are made before a test sets any fault. The lambdas
    // copy what they need from the locals here, which are gone by the time they run.
    const EnvelopeInfo ready = SignedEnvelope();
    const auto viewed = EnvelopeChangeType::ViewedInSession;
    const SignatureAppearance part{.imageBase64 = kPngBase64};
    EXPECT_TRUE(m_api.CreateSignature(part));
    return {
        {"envelope", kEnvelopePath, true, ReplyIfEmpty, Untouched, L"message", false,
         [this] { return m_api.CreateEnvelopeforDocBasedSigning(L"a.pdf", m_envelope); }},
        {"final image", kImagePath, true, ReplyIfEmpty, Untouched, L"message", false,
         [this] { return m_api.GenerateFinalSignatures(kPngBase64, false, m_images); }},
        {"digest", kDigestPath, false, UnknownIfEmpty, Untouched, L"message", true,
         [=, this] { return m_api.SignDigest(digest, m_pkcs7); }},
        {"history", kHistoryPath, true, Reply, UnknownIfEmpty, L"description", false,
         [=, this] { return m_api.UpdateEnvenlopHistory(m_place, ready.envelopeId, viewed, {}); }},
        {"upload", kUploadPath, true, UnknownIfEmpty, UnknownIfEmpty, L"description", false,
         [=, this] { return Upload(m_document, ready); }},
        {"sending session", kFolderPath, false, UnknownIfEmpty, UnknownIfEmpty, L"description",
         true, [this] { return m_api.GetRequestSignURL(m_document, m_url); }},
        {"list", kImagePath, true, Reply, UnknownIfEmpty, L"message", false,
         [this] { return m_api.ListSignature(m_parts, false) && !m_parts.empty(); }},
        {"store", kStorePath, true, Reply, Untouched, L"message", false,
         [=, this] { return m_api.CreateSignature(part); }},
        {"delete", kDeletePath, true, Unknown, Untouched, L"message", false,
         [this] {
             // A successful delete removes the signature, so the account is set up again before
             // every run to leave something to delete.
             m_sandbox.SetAccount({.email = kAlexEmail,
                                   .companies = {{"1001"}},
                                   .signaturePng = FromBase64(WStringToUtf8(kPngBase64))});
             return m_api.DeleteSignature(false);
         }},
        {"companies", kCompaniesPath, false, Unknown, Untouched, L"message", false,
         [this] { return m_api.ListUserESignInfo(Utf8ToWString(kAlexEmail), {}, m_accounts); }},
        {"plan", kPlanPath, false, Unknown, Untouched, L"message", false,
         [this] { return !m_api.GetSubNameByCompanyId(L"1001").empty(); }},
    };
}

TEST_F(ServiceFailures, EveryFaultFailsEveryCallAndLeavesItsOutputsAlone)
{
    // Eleven calls with five faults give 55 combinations. The outputs are not reset in between, so
    // they must survive the whole series.
    for (const CallCase& call : Calls()) {
        for (const char* fault : {"types", "500", "garbage", "drop", "cut"}) {
            m_sandbox.Fail(call.path, fault);
            EXPECT_FALSE(call.run()) << call.name << ", " << fault;
            EXPECT_TRUE(OutputsAreUntouched()) << call.name << ", " << fault;
        }
    }
}

TEST_F(ServiceFailures, ASuccessWithoutItsSignatureOrAddressIsAFailureWithAText)
{
    for (const CallCase& call : Calls()) {
        m_api.ClearErrorMessage();
        m_sandbox.Fail(call.path, "empty");
        const bool succeeded = call.run();
        // Compares pointers, not characters, which works because the rows hold the constants
        // themselves. The plan call is left out since its lambda counts an empty name as a
        // failure.
        if (call.path != kPlanPath) {
            EXPECT_EQ(succeeded, !call.needsMembers) << call.name;
        }
        EXPECT_EQ(m_api.GetErrorMessage(), call.needsMembers ? UnknownErrorText(200) : L"");
    }
    // The reply is well-formed and reports success, but its signature cannot be decoded. That must
    // count as a failure and leave the old bytes in place.
    m_sandbox.Reply(kDigestPath, 200, R"({"result":"success","pkcs7Data":"not Base64!"})");
    EXPECT_FALSE(m_api.SignDigest(L"AAAA", m_pkcs7));
    EXPECT_EQ(m_pkcs7, "old");
    EXPECT_EQ(m_url, L"old");
}

TEST_F(ServiceFailures, EachCallKeepsOrReplacesTheErrorTextByItsOwnRule)
{
    const std::wstring refusal =
        LR"({"result":"error","message":"message","error_description":"description"})";
    for (const CallCase& call : Calls()) {
        SCOPED_TRACE(call.name);
        ExpectErrorText(call, 503, L"Busy", call.afterBadStatus);
        ExpectErrorText(call, 200, L"<html>", call.afterGarbage);

        // At this point the text is still "earlier" in every row, since no rule for garbage
        // replaces an existing text. A refusal must replace it all the same.
        m_sandbox.Reply(call.path, 200, WStringToUtf8(refusal));
        EXPECT_FALSE(call.run());
        EXPECT_EQ(m_api.GetErrorMessage(), call.refusalReason);
    }
}

TEST_F(ServiceFailures, A401IsAnsweredOnceWithANewToken)
{
    for (const CallCase& call : Calls()) {
        SCOPED_TRACE(call.name);
        const size_t attempts = call.repeatsAfter401 ? 2 : 1;
        const size_t requests = CountOf(call.path), tokens = CountOf(kTokenPath);
        // The 401 is given exactly as often as the call is expected to ask, so none is left over
        // for the run after Revoke. A repeating call makes two requests and fetches one token; the
        // others make one request and fetch none.
        m_sandbox.Reply(call.path, 401, "", static_cast<int>(attempts));
        m_api.ClearErrorMessage();
        EXPECT_FALSE(call.run());
        EXPECT_EQ(CountOf(call.path) - requests, attempts);
        EXPECT_EQ(CountOf(kTokenPath) - tokens, attempts - 1);
        // The 401 has an empty body. The store call passes that on as an empty text, while the
        // other rows give the text for an unknown error.
        EXPECT_EQ(m_api.GetErrorMessage(), call.path == kStorePath ? L"" : UnknownErrorText(401));

        if (call.repeatsAfter401) {
            // Now the token itself is refused, and the repeat with a new one must make the call
            // succeed.
            m_sandbox.Revoke("access");
            EXPECT_TRUE(call.run());
        }
    }
}

TEST_F(ServiceFailures, ARefusalGivesNoEnvelopeAndASecondUploadSaysWhy)
{
    // The refusal names an envelope, but its id must not be taken over: "old" becomes empty, not
    // "9". With "message" empty, the reason comes from error_description.
    m_sandbox.Reply(kEnvelopePath, 200,
                    R"({"result":"no","message":"","error_description":"Full","envelopeId":"9"})");
    EXPECT_FALSE(m_api.CreateEnvelopeforDocBasedSigning(L"a.pdf", m_envelope));
    EXPECT_EQ(m_envelope.envelopeId, L"");
    EXPECT_EQ(m_api.GetErrorMessage(), L"Full");

    const EnvelopeInfo envelope = SignedEnvelope();
    EXPECT_TRUE(Upload(m_document, envelope));
    // The first upload has completed this envelope, so the service refuses the same one again, and
    // its reason reaches the error text.
    EXPECT_FALSE(Upload(m_document, envelope));
    EXPECT_THAT(m_api.GetErrorMessage(), HasSubstr(L"is already 'EXECUTED'"));
}

TEST_F(ServiceFailures, ADocumentThatCannotBeReadFailsBeforeAnyRequest)
{
    const std::vector<std::string> before = m_sandbox.Paths();
    const FileLock lock(m_document);
    // Four ways to be unreadable: locked by the line above, missing, a folder, and empty. An empty
    // file opens without an error, so its size has to be checked too.
    for (const Path& file : {m_document, m_folder / "missing.pdf", m_folder.path(),
                             WriteBytes(m_folder / "empty.pdf", "")}) {
        m_api.ClearErrorMessage();
        EXPECT_FALSE(Upload(file, m_envelope));
        EXPECT_THAT(m_api.GetErrorMessage(), HasSubstr(L"could not be read"));
        EXPECT_FALSE(m_api.GetRequestSignURL(file, m_url));
    }
    // The paths are unchanged, so the file is checked before even a token is requested.
    EXPECT_EQ(m_sandbox.Paths(), before);
}

TEST_F(ServiceFailures, AServiceThatCannotBeTrustedGetsNoRequest)
{
    const Sandbox stranger(m_folder / "stranger", {.trusted = false});
    // Points the client to the untrusted server through the preference that names its domain.
    Profile().preferences.Set(L"VelmorSign", L"Domain", Utf8ToWString(stranger.Origin()));
    EXPECT_FALSE(m_api.CreateEnvelopeforDocBasedSigning(L"a.pdf", m_envelope));
    EXPECT_EQ(m_api.GetErrorMessage(), UnknownErrorText(ERROR_WINHTTP_SECURE_FAILURE));
    EXPECT_THAT(stranger.Paths(), testing::IsEmpty());
}

TEST_F(ServiceFailures, TheEchoServicesStandInForTheLocationServiceInTurn)
{
    // The location service and the first echo service both fail, so the second one gives the
    // address and the third is not asked. An echo knows no place: the country becomes "unknown"
    // and the city keeps its old value. As the call succeeds in the end, no error text remains.
    for (const char* fault : {"401", "garbage", "types", "empty", "drop", "cut"}) {
        m_sandbox.Fail("/getip", fault);
        m_sandbox.Fail("/echo/1", fault);
        UserLocationInfo place{.city = L"kept"};
        EXPECT_TRUE(m_api.GetUserLocationInfo(place)) << fault;
        EXPECT_EQ(place.ip + L"," + place.country + L"," + place.city, L"203.0.113.12,unknown,kept")
            << fault;
    }
    EXPECT_EQ(CountOf("/echo/3"), 0u);
    EXPECT_EQ(m_api.GetErrorMessage(), L"");
}

TEST_F(ServiceFailures, ASilentLocationServiceTimesOut)
{
    m_sandbox.Hold("/getip");
    for (const char* echo : {"/echo/1", "/echo/2", "/echo/3"})
        m_sandbox.Fail(echo, "500");
    // When all sources fail, the old address is emptied, so a caller cannot mistake it for a
    // current one.
    UserLocationInfo place{.ip = L"stale"};
    EXPECT_FALSE(m_api.GetUserLocationInfo(place));
    EXPECT_EQ(place.ip, L"");
    EXPECT_EQ(CountOf("/echo/3"), 1u);
    // The text tells of the time-out of the location service, not of the status 500 that the echo
    // services gave after it.
    EXPECT_EQ(m_api.GetErrorMessage(), UnknownErrorText(ERROR_WINHTTP_TIMEOUT));
}

TEST_F(ServiceFailures, UnloadingEndsACallThatWaitsForASilentService)
{
    m_sandbox.Hold(kDigestPath);
    auto signing =
        std::async(std::launch::async, [&] { return m_api.SignDigest(L"AA==", m_pkcs7); });
    // Waits until the service has the request, so that Uninit meets a call that is already waiting
    // for its reply.
    ASSERT_TRUE(PumpUntil([&] { return CountOf(kDigestPath) == 1; }));
    theApp.Uninit();
    EXPECT_FALSE(signing.get());
}

} // namespace
