// Mutated service replies through every REST call's reading of them: a few in ./test, the long
// runs in scripts/fuzz.

#include "tests/fuzz/mutator.h"
#include "tests/service/esign_test.h"

#include <json/reader.h>

#include <sstream>

namespace {

using namespace test;

// Runs the REST calls against mutated replies from the sandbox. A FuzzedCall ties together the
// path to script, a sound reply and a closure that makes the call and tells whether it succeeded.
// The test parses the sound replies once, then in each try picks a call, scripts its path with a
// mutated body and a status, runs it and clears the script. Success and failure are both accepted
// and counted; beyond surviving the reply, the client must be able to get a token again after a
// mutated token reply.
struct FuzzedCall {
    // A bare pointer, so the test compares it through std::string, by its text and not by its
    // address.
    const char* path;
    std::string reply; // a sound one, as the seed
    // The closures use the fixture through this, so they must not outlive the test that called
    // Calls.
    std::function<bool()> run;
};

class ReplyFuzz : public ESignTest {
protected:
    std::vector<FuzzedCall> Calls()
    {
        const std::string png = WStringToUtf8(kPngBase64);
        // Made before the test scripts its first mutated reply, so the history and upload calls
        // start from an envelope that no mutation has touched.
        const EnvelopeInfo ready = SignedEnvelope();
        return {
            {kEnvelopePath,
             R"({"result":"success","envelopeId":"e1","documentIds":["d1","d2"],"saveDocumentOnline":true})",
             [this] {
                 EnvelopeInfo envelope;
                 return m_api.CreateEnvelopeforDocBasedSigning(L"a.pdf", envelope);
             }},
            {kImagePath,
             (R"({"result":"success","signerName":"Alex Morgan","signerId":7,"addDateTime":"2026-12-29 10:00","imageSourceWithDetails":")" +
              png + R"(","imageSource":")" + png + R"("})"),
             [this] {
                 std::vector<FinalSignatureInfo> images;
                 return m_api.GenerateFinalSignatures(kPngBase64, false, images);
             }},
            {kDigestPath, R"({"result":"success","pkcs7Data":"MIIBAAAAAA=="})",
             [this] {
                 std::string pkcs7;
                 // 43 letters and one padding sign make 44 characters, the Base64 length of 32
                 // bytes.
                 return m_api.SignDigest(std::wstring(43, L'A') + L"=", pkcs7);
             }},
            {kHistoryPath, R"({"result":"success","message":"","error_description":""})",
             [=, this] {
                 // The envelope is captured by copy, because the local one is gone when the
                 // closure runs, after Calls has returned.
                 return m_api.UpdateEnvenlopHistory(m_place, ready.envelopeId,
                                                    EnvelopeChangeType::ViewedInSession, {});
             }},
            {kUploadPath, R"({"result":"success","description":"done"})",
             [=, this] { return Upload(m_document, ready); }},
            {kFolderPath,
             R"({"result":"success","embeddedSendingSession":{"embeddedSessionURL":"https://localhost/send?x=1"}})",
             [this] {
                 std::wstring url;
                 return m_api.GetRequestSignURL(m_document, url);
             }},
            {kImagePath, R"({"result":"success","imageSource":")" + png + R"("})",
             [this] {
                 // This call shares its path with GenerateFinalSignatures above. They do not mix,
                 // since a try scripts the path for the one call that it runs.
                 std::vector<SignatureAppearance> parts;
                 return m_api.ListSignature(parts, true);
             }},
            {kStorePath, R"({"result":"success","message":"stored"})",
             [this] { return m_api.CreateSignature({.imageBase64 = kPngBase64}); }},
            {kDeletePath, R"({"result":"success"})",
             [this] { return m_api.DeleteSignature(false); }},
            {kCompaniesPath,
             R"({"result":"success","total_companies":2,"companies":[{"companyId":1001},{"companyId":"1002","name":"B"}]})",
             [this] {
                 std::vector<UserAccountEntry> accounts;
                 return m_api.ListUserESignInfo(Utf8ToWString(kAlexEmail), {}, accounts);
             }},
            {kPlanPath, R"({"result":"success","plan":{"planName":"Business","seats":[1,2]}})",
             [this] { return !m_api.GetSubNameByCompanyId(L"1001").empty(); }},
            {kTokenPath,
             R"({"access_token":"abc","instance_url":")" + m_sandbox.Origin() +
                 R"(/","expires_in":3600,"error_description":""})",
             [this] { return !m_api.GetESignNimbraAccessToken(true).empty(); }},
        };
    }
};

TEST_F(ReplyFuzz, MutatedRepliesFailOrSucceedCleanly)
{
    std::vector<FuzzedCall> calls = Calls();
    std::vector<Json::Value> seeds;
    for (const FuzzedCall& call : calls) {
        Json::Value seed;
        std::istringstream text(call.reply);
        // A sound reply that is mistyped above stops the test here, before the first try.
        ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), text, &seed, nullptr));
        // Pushed in the order of the calls, so that one index picks a call and its seed.
        seeds.push_back(seed);
    }
    Mutator mutator(30);
    FuzzBudget budget(3000, std::chrono::seconds(1500));
    int succeeded = 0;
    while (budget.Next()) {
        const auto which = static_cast<size_t>(mutator.Below(std::ssize(calls)));
        // Four of the six entries are 200, so about two thirds of the mutated bodies arrive as
        // successful replies and the rest with an error status.
        const int statuses[] = {200, 200, 200, 200, 400, 500};
        const int status = statuses[mutator.Below(6)];
        const std::string body = mutator.MutateJson(seeds[which]);
        KeepInput("reply.json", body);
        m_sandbox.Reply(calls[which].path, status, body);
        succeeded += calls[which].run() ? 1 : 0;
        // Cleared before the token is renewed below, so that no mutated reply is left to answer
        // that request.
        m_sandbox.ClearScripts();
        // A token or a service address that the mutation made up, such as another port, would
        // fail every later call.
        if (calls[which].path == std::string(kTokenPath)) {
            // The token and address are dropped first, so that the next line cannot be satisfied
            // by what the mutated reply left behind. On failure the message shows the status and
            // the body that caused it.
            m_api.ClearTokenAndDomain();
            ASSERT_FALSE(m_api.GetESignNimbraAccessToken(true).empty()) << status << " " << body;
        }
    }
    std::printf("service replies tried: %d, successes: %d\n", budget.Tried(), succeeded);
}

} // namespace
