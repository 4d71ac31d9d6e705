// The signed save, judged from outside: pdfsig and qpdf on the signed file, the sandbox's journal,
// and the open document after a failure.

#include "tests/signing/signed_save_test.h"

#include "tests/support/native.h"
#include "tests/support/pdf_files.h"

namespace {

using testing::ElementsAre;

constexpr char kValid[] = "Signature is Valid.";
constexpr char kTrusted[] = "Certificate is Trusted.";

class SignedSave : public SignedSaveTest {};

TEST_F(SignedSave, OnePlacementBecomesATrustedSignatureInTheDocumentsOwnFile)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"contract.pdf", {"One", "Two"});
    const std::string original = test::ReadBytes(file);
    OpenDocument(file);
    Place({{1, 200, 600}});
    ASSERT_EQ(PlacementCount(), 1u);

    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    const std::string signedFile = test::ReadBytes(file);
    ASSERT_GT(signedFile.size(), original.size());
    EXPECT_EQ(signedFile.substr(0, original.size()), original) << "an incremental update";
    EXPECT_TRUE(PassesQpdf(file));
    EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
    EXPECT_THAT(SaveRequests(),
                ElementsAre("/api/folders/createEnvelope", "/getip",
                            "/api/folders/updateEnvelopeHistory", "/api/parties/getPartySignImage",
                            "/api/folders/getPKCS7", "/api/folders/updateEnvelopeHistory",
                            "/api/folders/uploadExecutedDocument"));
    const auto uploads = m_sandbox.Envelopes();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].status, "EXECUTED");
    EXPECT_EQ(test::ReadBytes(uploads[0].document), signedFile);
}

// A fault at any step of the service leaves either a sound signed file or the input as it was, with
// the placements back; the user is told; and the next save goes through.
struct Fault {
    std::string path;
    int skip;
    std::string kind;
};

class SignedSaveFault : public SignedSaveTest, public testing::WithParamInterface<Fault> {};

TEST_P(SignedSaveFault, LeavesASignedFileOrNoneAndTheNextSaveWorks)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"contract.pdf", {"One"});
    const std::string original = test::ReadBytes(file);
    OpenDocument(file);
    Place({{0, 200, 600}});
    m_sandbox.Script({.path = GetParam().path, .skip = GetParam().skip, .fault = GetParam().kind});

    bool saved = false;
    const int notices = SaveAnsweringUploadNotice(saved);
    const std::vector<std::wstring> texts = m_messages.TakeTexts();
    for (const std::wstring& text : texts)
        EXPECT_FALSE(text.empty());
    const std::string after = test::ReadBytes(file);
    if (after == original) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(texts.size(), 1u) << "the failure is told once";
        EXPECT_EQ(PlacementCount(), 1u) << "the placement is back";
        EXPECT_EQ(FieldCount(), 0) << "no field is left";
        EXPECT_TRUE(HostDocIsModified(HostAppGetActiveDoc()));
    } else {
        EXPECT_TRUE(saved);
        EXPECT_TRUE(PassesQpdf(file));
        EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
        const bool uploaded =
            !m_sandbox.Envelopes().empty() && m_sandbox.Envelopes().back().status == "EXECUTED";
        EXPECT_TRUE(uploaded || notices == 1) << "a failed upload is told";
    }
    if (after != original)
        return;

    m_sandbox.ClearScripts();
    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(PassesQpdf(file));
    EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
    ASSERT_FALSE(m_sandbox.Envelopes().empty());
    EXPECT_EQ(m_sandbox.Envelopes().back().status, "EXECUTED");
}

std::vector<Fault> AllFaults()
{
    std::vector<Fault> faults;
    for (const auto& [path, skip] :
         std::vector<std::pair<std::string, int>>{{"/api/folders/createEnvelope", 0},
                                                  {"/getip", 0},
                                                  {"/api/folders/updateEnvelopeHistory", 0},
                                                  {"/api/parties/getPartySignImage", 0},
                                                  {"/api/folders/getPKCS7", 0},
                                                  {"/api/folders/updateEnvelopeHistory", 1},
                                                  {"/api/folders/uploadExecutedDocument", 0}}) {
        for (const char* kind : {"500", "garbage", "types", "empty", "drop"})
            faults.push_back({path, skip, kind});
    }
    return faults;
}

std::string FaultName(const testing::TestParamInfo<Fault>& info)
{
    std::string name = info.param.path.substr(info.param.path.rfind('/') + 1) +
                       (info.param.skip ? "Again" : "") + "_" + info.param.kind;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EachStep, SignedSaveFault, testing::ValuesIn(AllFaults()), FaultName);

} // namespace
