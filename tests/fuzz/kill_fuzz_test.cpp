// Runs that end a process in the middle of changing the signature folders, and writes that fail at
// each file in turn. Each run is judged by a fresh load: the signatures are those from before the
// change or those from after it, each whole with its picture. ./test makes a few kills, and
// scripts/fuzz the long runs; VELMOR_FUZZ_COUNT sets the count of kills.

#include "platform/mfc/file.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/files.h"
#include "store/signature_pages.h"
#include "store/signature_records.h"
#include "store/store_transaction.h"
#include "tests/fuzz/mutator.h"
#include "tests/store/store_test.h"
#include "tests/support/worker_process.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

using namespace test;

constexpr HostArgb kPalette[] = {kRedInk, kGreenInk, kBlueInk, 0xFFFF00FF, 0xFF00FFFF};
constexpr int kMostSignatures = 6;

enum class Change { Create, Edit, Delete };

class KillFuzz : public StoreTest {
protected:
    struct Step {
        Change change;
        int index;
        HostArgb ink;
    };

    // A change to make next, which keeps between none and kMostSignatures signatures.
    static Step RandomChange(Mutator& random)
    {
        const int count = List().Count();
        // Braces take the draws in order, so that a round's number replays it.
        return {count == 0                 ? Change::Create
                : count >= kMostSignatures ? Change::Delete
                                           : static_cast<Change>(random.Below(3)),
                count ? random.Below(count) : 0, kPalette[random.Below(std::size(kPalette))]};
    }

    // One change in a transaction, as creating, editing and deleting make it.
    static bool Make(Change change, int index, HostArgb ink)
    {
        StoreTransaction transaction;
        if (!transaction.IsOpen())
            return false;
        if (change == Change::Delete)
            return RemoveStoredSignature(Item(index)) && transaction.Commit();
        std::optional<SignatureItem> item =
            ImportPages(ink, change == Change::Edit ? index : List().Count());
        if (!item)
            return false;
        if (change == Change::Edit) {
            const std::optional<RemovedPages> removed = RemoveStoredSignature(Item(index));
            if (!removed)
                return false;
            MoveDownBehind(item->m_pFullSignObj.get(), *removed);
            MoveDownBehind(item->m_pInitialsSignObj.get(), *removed);
        }
        return SaveSignatureItemToFile(*item) && transaction.Commit();
    }

    static std::string Expected(Change change, int index, HostArgb ink)
    {
        std::vector<HostArgb> inks = Inks();
        if (change == Change::Create)
            inks.push_back(ink);
        else if (change == Change::Edit)
            inks[index] = ink;
        else
            inks.erase(inks.begin() + index);
        return DescribeInks(inks);
    }

    void Reload()
    {
        List().m_items.clear();
        LoadSignatureStore();
    }

    // Whatever a crash left: every file a whole PDF, and no record of a transaction.
    std::vector<std::string> Leftovers() const
    {
        std::vector<std::string> faults;
        if (exists(m_signatures.parent_path() / L"Undo"))
            faults.push_back("the record of a transaction is still there");
        for (const std::wstring& name : ListFiles(m_signatures)) {
            if (name.ends_with(L".pdf") && !PassesQpdf(m_signatures / name))
                faults.push_back("damaged " + NativePath(m_signatures / name));
        }
        return faults;
    }

    // The journal so far; empty while the worker has not made it.
    static std::string Journal(const Path& journal)
    {
        return exists(journal) ? ReadBytes(journal) : std::string();
    }

    static std::wstring Variable(const wchar_t* name)
    {
        const wchar_t* value = _wgetenv(name);
        return value ? value : L"";
    }
};

// The worker that the kills end: changes at random, each announced in the journal beforehand, and
// loads that merge a file that came in. Started by itself, it makes a few changes in a profile of
// its own and must find each as it announced it.
TEST_F(KillFuzz, Worker)
{
    const std::wstring profile = Variable(L"VELMOR_KILL_PROFILE");
    std::wstring journalPath = Variable(L"VELMOR_KILL_JOURNAL");
    const bool killed = !profile.empty() && !journalPath.empty();
    if (killed) {
        m_options.profileFolder = profile;
    } else {
        StoreSignatures(Profile(), {{kRedInk}, {.ink = kGreenInk, .order = 1}});
        journalPath = (m_folder / L"journal.txt").wstring();
    }
    RestartAndLoad();
    const Path signatures = SignatureFolder(Profile());
    std::FILE* journal = _wfopen(journalPath.c_str(), L"ab");
    ASSERT_TRUE(journal);
    std::fprintf(journal, "ready %s\n", DescribeInks(Inks()).c_str());
    std::fflush(journal);
    Mutator random(std::wcstoul(Variable(L"VELMOR_KILL_ROUND").c_str(), nullptr, 10));
    for (int i = 0, changes = killed ? 1000 : 12; i < changes; ++i) {
        const int count = List().Count();
        const auto [change, index, ink] = RandomChange(random);
        // Now and then a file from elsewhere comes in whole, and the load merges it.
        if (change != Change::Delete && random.Chance(15)) {
            const Path file = m_folder / (L"from elsewhere " + Variable(L"VELMOR_KILL_ROUND") +
                                          L"-" + std::to_wstring(i) + L".pdf");
            WriteSignaturePages(file, PagesOf({{.ink = ink, .order = count}}));
            // Once it is there, every load finds it, merged or not.
            const std::string merged = Expected(Change::Create, index, ink);
            std::fprintf(journal, "op %s|%s\n", DescribeInks(Inks()).c_str(), merged.c_str());
            std::fflush(journal);
            rename(file, signatures / file.filename());
            Reload();
            ASSERT_EQ(DescribeInks(Inks()), merged);
            continue;
        }
        const std::string after = Expected(change, index, ink);
        std::fprintf(journal, "op %s|%s\n", DescribeInks(Inks()).c_str(), after.c_str());
        std::fflush(journal);
        ASSERT_TRUE(Make(change, index, ink));
        Reload();
        ASSERT_EQ(DescribeInks(Inks()), after);
    }
}

TEST_F(KillFuzz, AKilledChangeLeavesTheSignaturesWhollyOldOrWhollyNew)
{
    StoreSignatures(Profile(), {{kRedInk}, {.ink = kGreenInk, .order = 1}});
    const Path journal = m_folder / L"journal.txt";
    SetEnvironmentVariableW(L"VELMOR_KILL_PROFILE", m_options.profileFolder.c_str());
    SetEnvironmentVariableW(L"VELMOR_KILL_JOURNAL", journal.c_str());

    Mutator random(31);
    FuzzBudget budget(300, std::chrono::seconds(900));
    int old = 0, changed = 0, leftovers = 0;
    while (budget.Next()) {
        const int round = budget.Tried();
        remove(journal);
        SetEnvironmentVariableW(L"VELMOR_KILL_ROUND", std::to_wstring(round).c_str());
        WorkerProcess worker(L"KillFuzz.Worker");
        ASSERT_TRUE(worker.Started());
        const ULONGLONG deadline = GetTickCount64() + 60'000;
        while (Journal(journal).find("ready") == std::string::npos && GetTickCount64() < deadline &&
               !worker.WaitForEnd(20)) {
        }
        Sleep(random.Below(1500));
        // A worker that ended by itself has found a fault of its own, which its output shows.
        const bool wasRunning = worker.Kill();

        // The last change announced was the one that the kill cut short, or it had ended.
        const auto [ready, before, after] = LastJournalledChange(Journal(journal));
        ASSERT_TRUE(ready && wasRunning) << "round " << round << ": the worker did not run";
        RestartAndLoad();
        const std::string found = DescribeInks(Inks());
        EXPECT_TRUE(found == before || found == after)
            << "round " << round << ": found " << found << " instead of " << before << " or "
            << after;
        old += found == before;
        changed += found != before && found == after;
        const std::vector<std::string> faults = Leftovers();
        EXPECT_THAT(faults, testing::IsEmpty()) << "round " << round;
        for (const std::wstring& name : ListFiles(m_signatures)) {
            if (!name.ends_with(L".pdf")) {
                ++leftovers;
                std::printf("stray %s\n", NativePath(m_signatures / name).c_str());
            }
        }
    }
    std::printf("%d kills: %d left the signatures as they were, %d as changed; %d stray files\n",
                budget.Tried(), old, changed, leftovers);
}

// Every file of the folder in turn is held open so that it cannot be replaced while a change is
// made: the change fails with nothing changed, or succeeds whole.
TEST_F(KillFuzz, AChangeThatCannotWriteAFileChangesNothing)
{
    StoreSignatures(Profile(), {{kRedInk}, {.ink = kGreenInk, .order = 1}});
    // A file of its own, which most changes leave alone.
    StoreProtectedSignature(Profile(), {.ink = kBlueInk, .order = 2}, "open");
    Reload();
    Mutator random(37);
    FuzzBudget budget(200, std::chrono::seconds(600));
    int failed = 0, made = 0;
    while (budget.Next()) {
        const auto [change, index, ink] = RandomChange(random);
        const std::string before = DescribeInks(Inks()), after = Expected(change, index, ink);
        const Files content = FolderContent();
        const std::set<std::wstring> names = ListFiles(m_signatures);
        auto held = names.begin();
        std::advance(held, random.Below(static_cast<int>(names.size())));
        bool done = false;
        {
            CFile file;
            ASSERT_TRUE(file.Open((m_signatures / *held).c_str(), CFile::shareDenyWrite));
            done = Make(change, index, ink);
        }
        if (!done) {
            EXPECT_EQ(FolderContent(), content) << "case " << budget.Tried();
        }
        Reload();
        EXPECT_EQ(DescribeInks(Inks()), done ? after : before) << "case " << budget.Tried();
        done ? ++made : ++failed;
    }
    std::printf("%d changes with a file held open: %d refused, %d made\n", budget.Tried(), failed,
                made);
}

} // namespace
