// The REST client's calls when the service does its work.

#include "plugin/base/encoding.h"
#include "service/url_encode.h"
#include "tests/service/esign_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/native.h"

#include <psapi.h>

#include <fstream>
#include <random>
#include <thread>

using namespace test;
using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The steps are void functions because ASSERT macros need that. A failed ASSERT ends its own step,
// and the test goes on with the next one.
class ServiceCalls : public ESignTest {
protected:
    void SignInThroughTheDialog(const wchar_t* email);
    void UseTheStoredSignatures();
    void UseTheCloudAccount();
    void SignADocument();
    void OpenTheWebPages();

    // The signature is detached, so the signed bytes are passed separately with -content. A status
    // of 0 means that the signature matches them and that its certificate leads to the sandbox's
    // authority.
    NativeResult Verify(const std::string& pkcs7, const Path& content) const
    {
        return RunNative({"openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in",
                          NativePath(WriteBytes(m_folder / "signature.der", pkcs7)), "-content",
                          NativePath(content), "-CAfile", NativePath(m_sandbox.AuthorityFile()),
                          "-purpose", "any", "-out", "/dev/null"});
    }

    std::wstring DigestOf(const Path& file) const
    {
        // With -r openssl prints the digest first, as 64 hex digits. These become 32 bytes, and
        // then 44 characters of Base64.
        const std::string line = RunNative({"openssl", "sha256", "-r", NativePath(file)}).output;
        return EncodeBase64(HexDecode(line.substr(0, 64)).value());
    }

    void ExpectNoSecretInTheLog()
    {
        const std::string log = WStringToUtf8(ReadLog());
        // An empty log would pass the search below, so the log must first show a known line, and
        // there must be at least three secrets to search for.
        ASSERT_THAT(log, HasSubstr("ESignNimbraAPI::GetESignNimbraAccessToken start"));
        ASSERT_GE(m_sandbox.Secrets().size(), 3u);
        for (const std::string& secret : m_sandbox.Secrets()) {
            // A secret that was logged as part of a URL would appear in its escaped form, so both
            // spellings are looked for.
            for (const std::wstring& form :
                 {Utf8ToWString(secret), UrlEncode(Utf8ToWString(secret))})
                EXPECT_EQ(log.find(WStringToUtf8(form)), log.npos) << secret;
        }
    }
};

void ServiceCalls::UseTheStoredSignatures()
{
    using Kind = SignatureAppearance::Kind;
    EXPECT_TRUE(m_api.CreateSignature({.kind = Kind::Full, .imageBase64 = kPngBase64}));
    EXPECT_TRUE(m_api.CreateSignature({.kind = Kind::Initials, .imageBase64 = kPngBase64}));
    // The argument true selects the initials: afterwards the full signature is still stored and
    // the initials are gone.
    EXPECT_TRUE(m_api.DeleteSignature(true));
    EXPECT_EQ(m_sandbox.DefaultImage(kSamEmail, "signature"), DecodeBase64(kPngBase64));
    EXPECT_EQ(m_sandbox.DefaultImage(kSamEmail, "initial"), "");

    std::vector<SignatureAppearance> parts;
    EXPECT_TRUE(m_api.ListSignature(parts, false));
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].kind, Kind::Full);
    EXPECT_EQ(parts[0].imageBase64, kPngBase64);
}

void ServiceCalls::SignADocument()
{
    EnvelopeInfo envelope;
    // The steps depend on each other. The envelope gives the ids for the history and the upload,
    // and the images give the time and picture that those two calls send.
    ASSERT_TRUE(m_api.CreateEnvelopeforDocBasedSigning(m_document.filename(), envelope));
    EXPECT_EQ(envelope.saveDocumentOnline, L"true");

    std::vector<FinalSignatureInfo> images;
    ASSERT_TRUE(m_api.GenerateFinalSignatures(kPngBase64, false, images));
    // Adds to the same vector, so the full signature stays at index 0 and the initials follow at
    // index 1.
    ASSERT_TRUE(m_api.GenerateFinalSignatures(kPngBase64, true, images));
    EXPECT_THAT(images, ElementsAre(Field(&FinalSignatureInfo::m_bInitials, false),
                                    Field(&FinalSignatureInfo::m_bInitials, true)));
    EXPECT_EQ(images[0].m_strSignerName, L"Sam Rivera");
    EXPECT_NE(images[0].m_strSignerId, L"");
    EXPECT_GT(images[0].m_strImageSourceWithDetails.size(), images[0].m_strImageSource.size());

    std::string pkcs7;
    ASSERT_TRUE(m_api.SignDigest(DigestOf(m_document), pkcs7));
    const NativeResult verdict = Verify(pkcs7, m_document);
    EXPECT_EQ(verdict.status, 0) << verdict.output;
    // The same signature must fail for other content, which shows that the zero above depends on
    // the document's bytes.
    EXPECT_NE(Verify(pkcs7, WriteBytes(m_folder / "other.pdf", "other")).status, 0);

    UserLocationInfo place;
    ASSERT_TRUE(m_api.GetUserLocationInfo(place));
    EXPECT_EQ(place.ip + L" " + place.country, L"203.0.113.7 Sandbox");
    ASSERT_TRUE(m_api.UpdateEnvenlopHistory(place, envelope.envelopeId, EnvelopeChangeType::Signed,
                                            images[0].m_strAddDateTime));
    ASSERT_TRUE(m_api.UploadSignedDoc(m_document, envelope.envelopeId, envelope.documentId,
                                      images[0].m_strImageSource, place));

    // The upload is what completes the envelope: its status is now EXECUTED and the bytes kept are
    // those of the original file.
    const SandboxEnvelope kept = m_sandbox.Envelopes().at(0);
    EXPECT_EQ(kept.name, "Contract \xC3\xA9.pdf");
    EXPECT_EQ(kept.email + " " + kept.companyId, std::string(kSamEmail) + " 2002");
    EXPECT_EQ(kept.status, "EXECUTED");
    EXPECT_EQ(ReadBytes(kept.document), kSmallPdf);
}

void ServiceCalls::OpenTheWebPages()
{
    std::wstring session;
    EXPECT_TRUE(m_api.GetRequestSignURL(m_document, session));
    // A set drops equal bodies, so the size of 4 at the end proves that the session page and the
    // three landing pages all differ.
    std::set<std::string> pages{HttpGet(WStringToUtf8(session)).body};
    for (const auto page :
         {LandingPage::OnlineForm, LandingPage::BulkSend, LandingPage::Branding}) {
        const std::string url = WStringToUtf8(m_api.GetLandingPageURL(page));
        EXPECT_THAT(url, testing::EndsWith("&lang=en-US"));
        pages.insert(HttpGet(url).body);
    }
    EXPECT_EQ(pages.size(), 4u);
    // A value that stands for no page gives an empty address.
    EXPECT_EQ(m_api.GetLandingPageURL(LandingPage(3)), L"");
}

void ServiceCalls::SignInThroughTheDialog(const wchar_t* email)
{
    // Signing out first makes the login ask through its dialog instead of going on with the
    // present user.
    SignOut();
    DriveDialogs([&] { EXPECT_NE(m_account.DoLoginAndGetJwtData(), L""); },
                 [&] {
                     const ShownDialog dialog = WaitForDialog(L"SignInDlg");
                     dialog.Choose(L"accountBox", email);
                     dialog.Click(L"signInButton");
                     dialog.WaitUntilClosed();
                 });
    ASSERT_EQ(m_account.GetCurUserEmail(), email);
}

void ServiceCalls::UseTheCloudAccount()
{
    // These calls go through the account and the cloud login, not through m_api, and so cover
    // another way of using the same sign-in.
    EXPECT_NE(m_account.GetCurUserTicket(L""), L"");
    std::wstring result;
    EXPECT_TRUE(theApp.m_pCloudLogin->UploadCloudData(
        m_account.GetCloudDomain(), m_account.GetCurUserToken(), L"image/png", kPngBase64, result));
}

TEST_F(ServiceCalls, AUserSignsInPicksACompanyAndMakesEveryCallOverHttpsWithNoSecretLogged)
{
    // The sign-in and the choice of company come first because the later steps build on them:
    // SignADocument expects its envelope under company 2002.
    SignInThroughTheDialog(L"sam.rivera@example.com");
    std::wstring companyId;
    ASSERT_TRUE(m_account.ResolveCompanyId(companyId, L"2002", false));
    EXPECT_EQ(m_api.GetSubNameByCompanyId(companyId), L"Business");

    UseTheStoredSignatures();
    SignADocument();
    OpenTheWebPages();
    UseTheCloudAccount();

    EXPECT_EQ(m_api.GetErrorMessage(), L"");
    // One token request for all these calls means that the token is kept and reused. It also shows
    // that the list of requests is not empty, which the Each below would accept.
    EXPECT_EQ(CountOf(kTokenPath), 1u);
    EXPECT_THAT(m_sandbox.Requests(), Each(AllOf(Field(&SandboxRequest::scheme, "https"),
                                                 Field(&SandboxRequest::status, 200),
                                                 Field(&SandboxRequest::refusal, ""))));
    ExpectNoSecretInTheLog();
}

// A company's id is one value of the query, whatever it holds.
TEST_F(ServiceCalls, ACompanyIdCannotChangeTheRequestsThatNameIt)
{
    // Unescaped, the "&" would start a second companyId, the "#" would cut off the rest of the
    // query and the space would break the request line. The sandbox must get back one value, equal
    // to this text.
    constexpr char kOddId[] = "7&companyId=1001#x y";
    m_sandbox.SetAccount(
        {.email = kAlexEmail, .companies = {{.id = "1001"}, {.id = kOddId, .plan = "Odd plan"}}});
    EXPECT_EQ(m_api.GetSubNameByCompanyId(Utf8ToWString(kOddId)), L"Odd plan");
    EXPECT_EQ(m_sandbox.Requests(kPlanPath).back().query,
              (std::map<std::string, std::string>{{"companyId", kOddId}}));

    m_account.SaveCompanyCache(Utf8ToWString(kOddId), 2);
    // The argument true asks for a new token, so the request is made again with the odd id just
    // put in the cache.
    EXPECT_NE(m_api.GetESignNimbraAccessToken(true), L"");
    const SandboxRequest token = m_sandbox.Requests(kTokenPath).back();
    EXPECT_EQ(token.query.at("companyId"), kOddId);
    EXPECT_EQ(token.companyId, kOddId);
}

TEST_F(ServiceCalls, AnErrorPageThatQuotesTheRequestPutsNoSecretInTheLog)
{
    const std::string token = WStringToUtf8(m_api.GetESignNimbraAccessToken(false));
    // Echoes the live token inside an error text, which the client could be expected to log as the
    // reason for the failure.
    m_sandbox.Reply(kEnvelopePath, 400, "Bad header: Bearer " + token);
    EnvelopeInfo envelope;
    EXPECT_FALSE(m_api.CreateEnvelopeforDocBasedSigning(L"a.pdf", envelope));

    // The target of a token request carries its query, so this reply quotes those values in their
    // escaped form.
    m_sandbox.Reply(kTokenPath, 404, "No page " + m_sandbox.Requests(kTokenPath).at(0).target);
    EXPECT_EQ(m_api.GetESignNimbraAccessToken(true), L"");
    ExpectNoSecretInTheLog();
}

TEST_F(ServiceCalls, ThatNothingIsStoredIsNoFailure)
{
    std::vector<SignatureAppearance> parts;
    EXPECT_TRUE(m_api.ListSignature(parts, false));
    EXPECT_THAT(parts, IsEmpty());
    // Asking for the initials gives one blank entry of that kind where asking for the full
    // signature gives none. The call returns true although it leaves a message, which the next
    // successful call clears.
    EXPECT_TRUE(m_api.ListSignature(parts, true));
    EXPECT_THAT(parts, ElementsAre(AllOf(
                           Field(&SignatureAppearance::kind, SignatureAppearance::Kind::Initials),
                           Field(&SignatureAppearance::createMethod, CreateMethod::Drawn),
                           Field(&SignatureAppearance::imageBase64, L""))));
    EXPECT_THAT(m_api.GetErrorMessage(), HasSubstr(L"details not be found"));

    EXPECT_TRUE(m_api.DeleteSignature(false));
    EXPECT_EQ(m_api.GetErrorMessage(), L"");
}

TEST_F(ServiceCalls, TheCompanyListSkipsKnownCompaniesAndKeepsToBothItsLengths)
{
    using Accounts = std::vector<UserAccountEntry>;
    const auto list = [&](const std::wstring& email, const Accounts& known = {}) {
        Accounts found;
        EXPECT_TRUE(m_api.ListUserESignInfo(email, known, found));
        return found;
    };
    m_sandbox.SetAccount({.email = "a+b@example.com", .companies = {{"5"}, {"6", "Gold"}}});
    // The start-up has asked for the plan of the user's company already.
    const size_t plans = CountOf(kPlanPath);
    // Company 5 is already known, so it is left out and its plan is not requested: the count of
    // plan requests rises by one, for company 6.
    EXPECT_EQ(list(L"a+b@example.com", {{L"5", L"", L""}}), Accounts({{L"6", L"Gold", L"us"}}));
    EXPECT_EQ(CountOf(kPlanPath), plans + 1);
    // A bare "+" in a query is commonly read as a space, so the address must be sent with %2B.
    EXPECT_THAT(m_sandbox.Requests(kCompaniesPath).back().target, HasSubstr("=a%2Bb%40example"));

    // The array holds two companies, one id as a string and one as a number. The result has the
    // smaller of the stated total and the array's length: 0, 1, and 2 for a total of two billion,
    // which must not set the size of a loop or a buffer.
    for (const auto& [total, expected] : {std::pair{"0", 0u}, {"1", 1u}, {"2000000000", 2u}}) {
        m_sandbox.Reply(kCompaniesPath, 200,
                        R"({"result":"success","companies":[{"companyId":"5"},{"companyId":6}],)"
                        R"("total_companies":)" +
                            std::string(total) + "}");
        EXPECT_EQ(list(L"a+b@example.com").size(), expected);
    }

    EXPECT_THAT(list(L"nobody@example.com"), IsEmpty());
    EXPECT_EQ(m_api.GetErrorMessage(), L"");
}

TEST_F(ServiceCalls, ALargeDocumentArrivesWholeAndIsNotCopiedOnItsWay)
{
    constexpr size_t kSize = 20 * 1024 * 1024 + 1;
    {
        std::ofstream file(m_document, std::ios::binary | std::ios::app);
        std::minstd_rand random;
        for (size_t size = strlen(kSmallPdf); size < kSize; ++size)
            file.put(static_cast<char>(random() >> 8));
    }
    // The peak can only rise, so a difference between two readings is the growth beyond the
    // earlier peak.
    const auto peakMemory = [] {
        PROCESS_MEMORY_COUNTERS counters{};
        GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
        return counters.PeakWorkingSetSize;
    };
    const EnvelopeInfo envelope = SignedEnvelope();
    // Makes the first attempt fail, so the measured peak covers a repeated upload as well.
    m_sandbox.Fail(kUploadPath, "401");

    // Taken as late as possible, so that the set-up is not counted. The file and its Base64 body
    // come to 1 + 4/3, about 2.33 times the size, below the limit of 2.75. One more copy of the
    // file would give 3.33. The lower limit of a half shows that the measurement sees the upload
    // at all.
    const size_t before = peakMemory();
    ASSERT_TRUE(Upload(m_document, envelope)) << m_api.GetErrorMessage();
    // The host holds the file while the body, of four thirds its size, is made.
    EXPECT_THAT(peakMemory() - before, AllOf(testing::Gt(kSize / 2), testing::Lt(kSize * 11 / 4)));
    // Compared inside EXPECT_TRUE so that a failure does not print 20 MiB.
    EXPECT_TRUE(ReadBytes(m_sandbox.Envelopes().at(0).document) == ReadBytes(m_document));
}

TEST_F(ServiceCalls, ThreadsShareTheClientWhileItsTokenComesAndGoes)
{
    // Clearing the token after each call takes it away from the other two threads, possibly in the
    // middle of their calls, which must then fetch a new one and still succeed.
    const auto work = [&] {
        for (int i = 0; i < 8; ++i) {
            EXPECT_TRUE(m_api.DeleteSignature(false));
            m_api.ClearTokenAndDomain();
        }
    };
    // The threads join when they go out of scope, before the lambda they refer to is destroyed.
    const std::jthread first(work), second(work), third(work);
}

} // namespace
