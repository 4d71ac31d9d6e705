// The signed save where it must not simply write the document's own file: while another save
// waits for the service, for a file that may not be written, and for a company that keeps no
// documents online, whose envelope is closed by its history instead of an upload.

#include "plugin/base/messages.h"
#include "plugin/base/preferences.h"
#include "signing/save_manager.h"
#include "signing/save_record.h"
#include "tests/signing/signed_save_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/files.h"
#include "tests/support/operation_fault.h"
#include "tests/support/pdf_files.h"

#include <windows.h>

namespace {

using testing::ElementsAre;

constexpr char kValid[] = "Signature is Valid.";
constexpr char kTrusted[] = "Certificate is Trusted.";

class SaveRefusals : public SignedSaveTest {};

TEST_F(SaveRefusals, ASecondSaveWhileOneWaitsForTheServiceIsRefusedAndTheFirstGoesThrough)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"contract.pdf", {"One"});
    OpenDocument(file);
    Place({{0, 200, 600}});
    const HostDoc doc = HostAppGetActiveDoc();
    m_sandbox.Hold("/api/parties/getPartySignImage");

    bool first = false;
    int second = -1;
    test::DriveDialogs(
        [&] { first = SaveActive(); },
        [&] {
            test::WaitUntil(
                [&] { return !m_sandbox.Requests("/api/parties/getPartySignImage").empty(); },
                "the save to wait for the final images");
            second = HostDocSave(doc, 0, 0, 1);
            m_sandbox.Release();
        });
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(first);
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_EQ(m_sandbox.Requests("/api/folders/createEnvelope").size(), 1u);
    EXPECT_EQ(m_sandbox.Requests("/api/parties/getPartySignImage").size(), 1u);
    EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
    ASSERT_EQ(m_sandbox.Envelopes().size(), 1u);
    EXPECT_EQ(m_sandbox.Envelopes()[0].status, "EXECUTED");
}

// Write-protects a file for as long as it lives.
class WriteProtection {
public:
    explicit WriteProtection(test::Path file) : m_file(std::move(file))
    {
        SetFileAttributesW(m_file.c_str(), FILE_ATTRIBUTE_READONLY);
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;
    ~WriteProtection() { SetFileAttributesW(m_file.c_str(), FILE_ATTRIBUTE_NORMAL); }

private:
    test::Path m_file;
};

TEST_F(SaveRefusals, AWriteProtectedFileIsSignedIntoTheFileChosenAndACancelSignsNothing)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"protected.pdf", {"One"});
    const std::string original = test::ReadBytes(file);
    const WriteProtection protection(file);
    OpenDocument(file);
    Place({{0, 200, 600}});

    bool saved = true;
    test::DriveDialogs([&] { saved = SaveActive(); }, [] { test::AnswerFileDialog(L""); });
    EXPECT_FALSE(saved);
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(m_sandbox.Requests("/api/folders/createEnvelope").empty());
    EXPECT_EQ(PlacementCount(), 1u);

    const test::Path target = m_folder / L"protected signed.pdf";
    std::wstring suggested;
    test::DriveDialogs([&] { saved = SaveActive(); },
                       [&] { suggested = test::AnswerFileDialog(target.wstring()); });
    EXPECT_TRUE(saved);
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_EQ(test::Path(suggested).filename(), file.filename());
    EXPECT_EQ(test::ReadBytes(file), original);
    EXPECT_THAT(Verdicts(target), ElementsAre(kValid, kTrusted));
    ASSERT_EQ(m_sandbox.Envelopes().size(), 1u);
    EXPECT_EQ(test::ReadBytes(m_sandbox.Envelopes()[0].document), test::ReadBytes(target));
}

// The signed file stands, but the editor cannot open it again: the user hears of it, the service
// is not told that the envelope was executed, and its record is kept for the next attempt.
TEST_F(SaveRefusals, ASignedFileThatDoesNotOpenAgainIsToldAndNotSent)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"contract.pdf", {"One"});
    OpenDocument(file);
    Place({{0, 200, 600}});

    bool saved = true;
    {
        const test::OperationFault fault(HostDocOpen, test::FaultKind::Fails);
        saved = SaveActive();
        EXPECT_EQ(fault.Strikes(), 1);
    }
    EXPECT_FALSE(saved);
    EXPECT_THAT(m_messages.TakeTexts(), ElementsAre(Translate(L"IDS_STR_SIGNED_FILE_NOT_OPENED")));
    EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
    EXPECT_TRUE(m_sandbox.Requests("/api/folders/uploadExecutedDocument").empty());
    ASSERT_EQ(m_sandbox.Envelopes().size(), 1u);
    EXPECT_NE(m_sandbox.Envelopes()[0].status, "EXECUTED");
    EXPECT_FALSE(LoadTxnID().empty());
}

// A signed file that the editor cannot read is told of once, by the save, and not shown; nor is it
// handed on when the save was not to reopen it.
TEST_F(SaveRefusals, ASignedFileThatCannotBeReadIsToldOnce)
{
    const test::Path file = test::WriteBytes(m_folder / L"signed.pdf", "%PDF-1.7\nnothing more\n");
    for (const bool reopen : {true, false}) {
        SCOPED_TRACE(reopen);
        HostProgressGuard progress;
        EXPECT_FALSE(SignedFileOpens(file.wstring(), reopen, progress));
        EXPECT_THAT(m_messages.TakeTexts(),
                    ElementsAre(Translate(L"IDS_STR_SIGNED_FILE_NOT_OPENED")));
    }
}

// Alex's company keeps no documents online: the signed file stays here, and the envelope's history
// records it as executed.
class NotKeptOnline : public SignedSaveTest {
protected:
    NotKeptOnline()
    {
        m_sandbox.SetAccount({.email = test::kAlexEmail,
                              .companies = {{.id = "1001", .saveDocumentOnline = false}}});
    }

    static int FailTimes() { return HostAppPrefGetInt(kPrefSection, kPrefTxnFailTimes); }

    // Saves while the closing history step fails as often as `failures` says, answering each
    // notice with Try again until the last; the counter and whether a record was kept, as each
    // notice found them.
    std::vector<std::pair<int, bool>> SaveWhileTheHistoryFails(int failures)
    {
        m_sandbox.Script(
            {.path = "/api/folders/updateEnvelopeHistory", .times = failures, .fault = "500"});
        std::vector<std::pair<int, bool>> seen;
        bool done = false;
        test::DriveDialogs(
            [&] {
                EXPECT_TRUE(SaveActive());
                done = true;
            },
            [&] {
                while (static_cast<int>(seen.size()) < failures) {
                    test::WaitUntil([&] { return done || test::IsDialogOpen(L"InfoSignDlg"); },
                                    "a notice of the failed history");
                    if (done)
                        return;
                    seen.emplace_back(FailTimes(), !LoadTxnID().empty());
                    const test::ShownDialog notice = test::WaitForDialog(L"InfoSignDlg");
                    const bool last = static_cast<int>(seen.size()) == failures;
                    notice.PressKey(last ? VK_ESCAPE : VK_RETURN);
                    notice.WaitUntilClosed();
                }
            });
        return seen;
    }
};

TEST_F(NotKeptOnline, TheEnvelopeIsClosedByItsHistoryAndAFailureIsCountedOnlyForAStoredRecord)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"kept here.pdf", {"One"});
    OpenDocument(file);
    Place({{0, 200, 600}});
    ASSERT_TRUE(SaveActive());
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_THAT(Verdicts(file), ElementsAre(kValid, kTrusted));
    EXPECT_THAT(SaveRequests(),
                ElementsAre("/api/folders/createEnvelope", "/api/parties/getPartySignImage",
                            "/api/folders/getPKCS7", "/getip",
                            "/api/folders/updateEnvelopeHistory"));
    ASSERT_EQ(m_sandbox.Envelopes().size(), 1u);
    EXPECT_EQ(m_sandbox.Envelopes()[0].status, "EXECUTED");
    EXPECT_THAT(m_sandbox.Envelopes()[0].history, ElementsAre("EnvelopeExecuted"));

    // A new envelope whose closing fails leaves no record behind, so nothing is counted.
    Place({{0, 200, 400}});
    EXPECT_THAT(SaveWhileTheHistoryFails(1), ElementsAre(std::pair(0, false)));
    EXPECT_EQ(FailTimes(), 0);
    EXPECT_NE(m_sandbox.Envelopes().back().status, "EXECUTED");

    // A stored record is tried again as often as it may, and forgotten at the fourth failure.
    OpenDocument(test::WriteTextPdf(m_folder / L"stored.pdf", {"Two"}));
    Place({{0, 200, 600}});
    m_sandbox.Fail("/api/parties/getPartySignImage", "500");
    EXPECT_FALSE(SaveActive());
    EXPECT_EQ(m_messages.TakeTexts().size(), 1u);
    ASSERT_FALSE(LoadTxnID().empty());
    const size_t envelopes = m_sandbox.Envelopes().size();
    EXPECT_THAT(SaveWhileTheHistoryFails(4), ElementsAre(std::pair(1, true), std::pair(2, true),
                                                         std::pair(3, true), std::pair(0, false)));
    EXPECT_EQ(m_sandbox.Envelopes().size(), envelopes) << "the stored envelope was used";
    EXPECT_EQ(FailTimes(), 0);
}

} // namespace
