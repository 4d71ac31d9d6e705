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

} // namespace
