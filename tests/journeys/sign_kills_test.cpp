// The editor with the built library is ended at a random moment while it signs a document at its
// own path through the host's save, and the document is held open at a random moment of another
// signing, so that it cannot be replaced. The document is then its old bytes or a whole file with a
// valid signature, and a signing that said it succeeded has left the signed one. ./test makes a
// few; scripts/kill-dialogs the long run, with VELMOR_FUZZ_COUNT kills and half as many held.

#include "platform/editor/automation/sign_road.h"
#include "platform/editor/graphics/codecs.h"
#include "tests/support/account_test.h"
#include "tests/support/message_boxes.h"
#include "tests/support/native.h"
#include "tests/support/pdf_files.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/window_driver.h"
#include "tests/support/worker_process.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>

namespace {

using namespace test;

int RoundCount(int whole)
{
    if (const std::wstring count = EnvironmentVariable(L"VELMOR_FUZZ_COUNT"); !count.empty())
        return std::stoi(count);
    return EnvironmentVariable(L"VELMOR_FUZZ_LONG").empty() ? 2 : whole;
}

class SignKills : public SignedInTest {
protected:
    SignKills()
    {
        m_sandbox.SetAccount({.email = kAlexEmail,
                              .firstName = "Alex",
                              .lastName = "Morgan",
                              .companies = {{.id = "1001"}},
                              .signaturePng = editor::EncodePng(SignaturePicture(kRedInk, false)),
                              .initialsPng = editor::EncodePng(SignaturePicture(kRedInk, true))});
    }

    // Whole to qpdf, and every signature in it valid to pdfsig.
    static bool IsSigned(const Path& file)
    {
        if (!QpdfOpens(file))
            return false;
        const NativeResult verdict = RunNative({"pdfsig", "-nocert", NativePath(file)});
        return verdict.output.find("Signature is Valid.") != std::string::npos &&
               verdict.output.find("Signature is Invalid") == std::string::npos;
    }

    // Starts the worker on the document, and waits until it has signed in and said "ready".
    std::unique_ptr<WorkerProcess> Start(const Path& document, int round)
    {
        std::filesystem::remove(Journal());
        SetEnvironmentVariableW(L"VELMOR_KILL_DOCUMENT", document.c_str());
        SetEnvironmentVariableW(L"VELMOR_KILL_JOURNAL", Journal().c_str());
        SetEnvironmentVariableW(L"VELMOR_KILL_ROUND", std::to_wstring(round).c_str());
        auto worker = std::make_unique<WorkerProcess>(L"SignKills.Worker");
        const ULONGLONG deadline = GetTickCount64() + 60'000;
        while (ReadJournal().find("ready") == std::string::npos && GetTickCount64() < deadline &&
               worker->Running())
            Sleep(20);
        return worker;
    }

    Path Journal() const { return m_folder / L"journal.txt"; }
    std::string ReadJournal() const { return exists(Journal()) ? ReadBytes(Journal()) : ""; }

    // What a signing left beside the document, which is then removed. The host stages the file it
    // writes there, as "~NUMBER.tmp", so that it can be renamed into place, and a killed process
    // cannot take its staged file away: that much is counted, and anything else is a fault.
    static std::vector<std::wstring> Strays(const Path& document, int& staged)
    {
        std::vector<std::wstring> strays;
        for (const std::wstring& name : ListFiles(document.parent_path())) {
            if (name == document.filename().wstring())
                continue;
            if (name.starts_with(L"~") && name.ends_with(L".tmp"))
                ++staged;
            else
                strays.push_back(name);
            std::filesystem::remove(document.parent_path() / name);
        }
        return strays;
    }
};

// Signs the document at VELMOR_KILL_DOCUMENT where it stands, as the host's save does, and notes
// the outcome in the journal. Started by itself, it signs one of its own and finds it signed.
TEST_F(SignKills, Worker)
{
    Path document = EnvironmentVariable(L"VELMOR_KILL_DOCUMENT");
    Path journalPath = EnvironmentVariable(L"VELMOR_KILL_JOURNAL");
    if (document.empty() || journalPath.empty()) {
        document = WriteTextPdf(m_folder / L"agreement.pdf", {"One", "Two"});
        journalPath = m_folder / L"journal.txt";
    }
    MessageBoxRecorder boxes;
    ShownFrame window;
    StartBuiltPlugin();
    std::FILE* journal = _wfopen(journalPath.c_str(), L"ab");
    ASSERT_TRUE(journal);
    std::fprintf(journal, "ready\n");
    std::fflush(journal);
    editor::SignRoad road{document, document, {}, {}};
    std::mt19937 random(
        std::wcstoul(EnvironmentVariable(L"VELMOR_KILL_ROUND").c_str(), nullptr, 10));
    road.clicks = {{1, 100.0 + random() % 300, 100.0 + random() % 500, false}};
    const int status = editor::RunSignRoad(road);
    std::fprintf(journal, "status %d boxes %zu\n", status, boxes.Shown().size());
    std::fclose(journal);
    if (EnvironmentVariable(L"VELMOR_KILL_DOCUMENT").empty()) {
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(IsSigned(document));
    }
}

TEST_F(SignKills, AKilledSigningLeavesTheOldDocumentOrAWholeSignedOne)
{
    const Path document = m_folder / L"work" / L"agreement.pdf";
    create_directories(document.parent_path());
    const std::string original = ReadBytes(WriteTextPdf(m_folder / L"agreement.pdf", {"One"}));
    std::mt19937 random(71);
    const int kills = RoundCount(300);
    int old = 0, signedWhole = 0, staged = 0;
    for (int round = 1; round <= kills; ++round) {
        if (round % 25 == 0) {
            std::printf("  %d kills\n", round);
            std::fflush(stdout);
        }
        WriteBytes(document, original);
        const std::unique_ptr<WorkerProcess> worker = Start(document, round);
        ASSERT_TRUE(ReadJournal().find("ready") != std::string::npos) << "round " << round;
        // A signing takes about a second and a half here.
        Sleep(random() % 2500);
        const bool wasRunning = worker->Kill();
        const std::string journal = ReadJournal();
        if (!wasRunning) {
            // It ended by itself: then it signed.
            EXPECT_NE(journal.find("status 0 "), std::string::npos)
                << "round " << round << ": " << journal;
        }
        const bool untouched = ReadBytes(document) == original;
        const bool whole = !untouched && IsSigned(document);
        EXPECT_TRUE(untouched || whole) << "round " << round << ": the document is damaged";
        EXPECT_THAT(Strays(document, staged), testing::IsEmpty()) << "round " << round;
        old += untouched;
        signedWhole += whole;
    }
    std::printf("%d kills in the signed save: %d left the document as it was, %d signed whole, "
                "%d otherwise; %d staged files left beside it\n",
                kills, old, signedWhole, kills - old - signedWhole, staged);
}

TEST_F(SignKills, ADocumentThatCannotBeReplacedIsLeftAndTheSigningSaysSo)
{
    const Path document = m_folder / L"work" / L"agreement.pdf";
    create_directories(document.parent_path());
    const std::string original = ReadBytes(WriteTextPdf(m_folder / L"agreement.pdf", {"One"}));
    std::mt19937 random(73);
    const int rounds = std::max(2, RoundCount(300) / 2);
    int refused = 0, signedWhole = 0, staged = 0;
    for (int round = 1; round <= rounds; ++round) {
        WriteBytes(document, original);
        const std::unique_ptr<WorkerProcess> worker = Start(document, round);
        Sleep(random() % 2500);
        // Held as another program would hold it, until the signing has ended.
        const HANDLE held = CreateFileW(document.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        EXPECT_TRUE(worker->WaitForEnd(100'000)) << "round " << round << ": the signing hangs";
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        worker->Kill();
        const std::string journal = ReadJournal();
        ASSERT_NE(journal.find("status "), std::string::npos) << "round " << round;
        const bool said = journal.find("status 0 ") != std::string::npos;
        const bool untouched = ReadBytes(document) == original;
        if (said) {
            EXPECT_TRUE(IsSigned(document))
                << "round " << round << ": the signing said it succeeded, but left no signed file";
        } else {
            EXPECT_TRUE(untouched || IsSigned(document))
                << "round " << round << ": a failed signing damaged the document";
            EXPECT_EQ(journal.find("boxes 0"), std::string::npos)
                << "round " << round << ": the signing failed in silence";
        }
        EXPECT_THAT(Strays(document, staged), testing::IsEmpty()) << "round " << round;
        said ? ++signedWhole : ++refused;
    }
    std::printf("%d signings with the document held open: %d refused, %d signed\n", rounds, refused,
                signedWhole);
}

} // namespace
