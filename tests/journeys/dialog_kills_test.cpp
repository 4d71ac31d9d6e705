// The editor with the built library is ended at random moments while a person creates a signature
// in the create dialog, edits one from the manager or deletes one there, and writes are made to
// fail in the middle of the same changes. A fresh start then finds each signature wholly as it was
// or wholly as changed, and every file in the folder whole to qpdf. ./test makes a few kills;
// scripts/kill-dialogs the long run, with VELMOR_FUZZ_COUNT kills and half as many held files.

#include "commands/manage_list_geometry.h"
#include "platform/editor/graphics/codecs.h"
#include "platform/editor/ribbon/gallery.h"
#include "platform/editor/ribbon/ribbon.h"
#include "platform/sdk/ribbon.h"
#include "tests/support/bitmaps.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/editor_test.h"
#include "tests/support/manager_geometry.h"
#include "tests/support/message_boxes.h"
#include "tests/support/native.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/window_driver.h"
#include "tests/support/worker_process.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace {

using namespace test;

constexpr char kGallery[] = "Velmor_Sign_Sign_Style";
constexpr char kSignatureGroup[] = "Ribbon_Panel_Group_BTSignature";
constexpr char kCreateEntry[] = "Ribbon_Panel_BTCreateSign";
constexpr HostArgb kPalette[] = {kRedInk, kGreenInk, kBlueInk, 0xFFFF00FF, 0xFF00FFFF};
constexpr int kMostSignatures = 5;
// Of every signature that has one, for the dialogs and for qpdf.
constexpr wchar_t kPassword[] = L"Geheim";
constexpr char kPasswordBytes[] = "Geheim";

enum class Change { Create, Edit, Delete };

// The same choices for the same seed, and other ones for VELMOR_FUZZ_SEED.
class Random {
public:
    explicit Random(uint32_t seed)
        : m_random(seed +
                   std::wcstoul(EnvironmentVariable(L"VELMOR_FUZZ_SEED").c_str(), nullptr, 10))
    {
    }
    int Below(int limit) { return static_cast<int>(m_random() % static_cast<uint32_t>(limit)); }

private:
    std::mt19937 m_random;
};

// A few kills in ./test, the whole count with VELMOR_FUZZ_LONG, or VELMOR_FUZZ_COUNT.
int KillCount(int whole)
{
    if (const std::wstring count = EnvironmentVariable(L"VELMOR_FUZZ_COUNT"); !count.empty())
        return std::stoi(count);
    return EnvironmentVariable(L"VELMOR_FUZZ_LONG").empty() ? 3 : whole;
}

class DialogKills : public EditorTest {
protected:
    DialogKills() { Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1); }
    ~DialogKills() override { m_window.reset(); }

    // The built library in a frame with its ribbon tab in front; the store is loaded.
    void Begin()
    {
        m_window.emplace();
        StartBuiltPlugin();
        EXPECT_TRUE(m_window->Frame().GetRibbon().Activate(kRibbonCategoryVelmorSign));
        PumpMessages();
    }

    // A fresh start on the profile at `folder`, as after a crash.
    void StartAfresh(const std::wstring& folder)
    {
        m_window.reset();
        m_options.profileFolder = folder;
        RestartEditor();
        Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
        Begin();
    }

    // The full signature's ink of each gallery pair, in the gallery's order.
    std::vector<HostArgb> PairInks() const
    {
        std::vector<HostArgb> inks;
        std::vector<const editor::GalleryItem*> cells;
        for (const editor::GalleryItem& item : m_window->Element(kGallery).gallery->Items()) {
            if (item.group == kSignatureGroup)
                cells.push_back(&item);
        }
        // Without signatures the group holds only the create cell.
        for (size_t cell = 0; cells.size() > 1 && cell < cells.size(); cell += 2)
            inks.push_back(InkFromLeft(cells[cell]->picture));
        return inks;
    }

    static std::string Expected(std::vector<HostArgb> inks, Change change, int index, HostArgb ink)
    {
        if (change == Change::Create)
            inks.push_back(ink);
        else if (change == Change::Edit)
            inks[static_cast<size_t>(index)] = ink;
        else
            inks.erase(inks.begin() + index);
        return DescribeInks(inks);
    }

    Path Picture(HostArgb ink)
    {
        Path file = m_folder / (L"ink-" + std::to_wstring(ink) + L".png");
        if (!exists(file))
            WriteBytes(file, editor::EncodePng(SignaturePicture(ink)));
        return file;
    }

    // In the create dialog: the picture as the full signature, then OK. Gives whether the dialog
    // closed; one that stays open has said why and is cancelled.
    bool ImportAndSave(const ShownDialog& shown, HostArgb ink, bool locked = false)
    {
        shown.Click(L"ImportButton");
        // An edited picture is replaced through the page that shows it.
        shown.Click(shown.IsVisible(L"signatureLabel/firstPageTextButton")
                        ? L"signatureLabel/firstPageTextButton"
                        : L"signatureLabel/redoBtn");
        AnswerFileDialog(Picture(ink).wstring());
        Settle();
        WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the picture to load");
        // A signature with a password has a file of its own, named in the index.
        if (locked) {
            shown.Click(L"OptionsButton");
            const ShownDialog options = WaitForDialog(L"optionsdlg");
            if (!options.IsChecked(L"checkPassword"))
                options.Click(L"checkPassword");
            options.Type(L"editPassword", kPassword);
            options.Type(L"editCfmPassword", kPassword);
            options.Click(L"okBtn");
        }
        shown.Click(L"okButton");
        Settle();
        if (!shown.IsOpen())
            return true;
        shown.Click(L"cancelButton");
        return false;
    }

    static void ClickRow(const ShownDialog& shown, int row, ManagerIcon icon)
    {
        const ManagerListGeometry g = test::ManagerGeometry(shown);
        const TesselLib::Rect place = g.RowRect(row);
        const int left = icon == ManagerIcon::Delete ? g.DeleteLeft() : g.EditLeft();
        shown.ClickAt(L"", g.IconRect(left, place).Center());
    }

    // A signature with a password asks for it before it is edited or deleted.
    static void AnswerPassword()
    {
        if (!IsDialogOpen(L"SignPasswordDlg"))
            return;
        const ShownDialog password = WaitForDialog(L"SignPasswordDlg");
        password.Type(L"PasswordLineEdit", kPassword);
        password.Click(L"OkBtn");
    }

    // The change as a person makes it. Gives whether the dialog took it without a word.
    bool Make(Change change, int index, HostArgb ink, bool locked, MessageBoxRecorder& boxes)
    {
        bool closed = false;
        if (change == Change::Create) {
            DriveDialogs(
                [&] { m_window->ClickDropDownEntry(kGallery, kCreateEntry); },
                [&] { closed = ImportAndSave(WaitForDialog(L"CreateSignatureDlg"), ink, locked); });
            return closed && boxes.Shown().empty();
        }
        DriveDialogs([&] { m_window->Click("Velmor_Sign_Manage_Sign"); },
                     [&] {
                         const ShownDialog manager = WaitForDialog(L"StyleManageDlg");
                         if (change == Change::Delete) {
                             boxes.Answer(IDYES);
                             ClickRow(manager, index, ManagerIcon::Delete);
                             AnswerPassword();
                             closed = true;
                         } else {
                             ClickRow(manager, index, ManagerIcon::Edit);
                             AnswerPassword();
                             closed = ImportAndSave(WaitForDialog(L"CreateSignatureDlg"), ink);
                         }
                         manager.Click(L"cancelBtn");
                     });
        // The delete's own question is the one box that is expected.
        return closed && boxes.Shown().size() == (change == Change::Delete ? 1u : 0u);
    }

    // Whatever a crash left once the store has loaded again: every file a whole PDF, and no record
    // of a half-made change.
    std::vector<std::string> Leftovers()
    {
        std::vector<std::string> faults;
        const Path signatures = SignatureFolder(Profile());
        if (exists(signatures.parent_path() / L"Undo"))
            faults.push_back("the record of a change is still there");
        for (const std::wstring& name : ListFiles(signatures)) {
            if (!name.ends_with(L".pdf"))
                faults.push_back("stray " + NativePath(signatures / name));
            else if (!QpdfOpens(signatures / name) && !QpdfOpens(signatures / name, kPasswordBytes))
                faults.push_back("damaged " + NativePath(signatures / name));
        }
        return faults;
    }

    // The change to make next, always the same for the same random numbers.
    struct Step {
        Change change;
        int index;
        HostArgb ink;
        bool locked; // a new signature gets a password
    };
    static Step NextStep(Random& random, int count)
    {
        const Change change = count == 0                 ? Change::Create
                              : count >= kMostSignatures ? Change::Delete
                                                         : static_cast<Change>(random.Below(3));
        return {change, count ? random.Below(count) : 0,
                kPalette[random.Below(std::ssize(kPalette))], random.Below(3) == 0};
    }

    std::optional<ShownFrame> m_window;
};

// The person whom the kills interrupt: changes at random, each announced in the journal
// beforehand. Started by itself, it makes a few changes in a profile of its own and must find each
// as it announced it.
TEST_F(DialogKills, Worker)
{
    const std::wstring profile = EnvironmentVariable(L"VELMOR_KILL_PROFILE");
    std::wstring journalPath = EnvironmentVariable(L"VELMOR_KILL_JOURNAL");
    const bool killed = !profile.empty() && !journalPath.empty();
    if (killed) {
        StartAfresh(profile);
    } else {
        StoreSignatures(Profile(), {{kRedInk}, {.ink = kGreenInk, .order = 1}});
        journalPath = (m_folder / L"journal.txt").wstring();
        Begin();
    }
    std::FILE* journal = _wfopen(journalPath.c_str(), L"ab");
    ASSERT_TRUE(journal);
    std::fprintf(journal, "ready %s\n", DescribeInks(PairInks()).c_str());
    std::fflush(journal);
    Random random(std::wcstoul(EnvironmentVariable(L"VELMOR_KILL_ROUND").c_str(), nullptr, 10));
    int locked = 0;
    for (int i = 0, changes = killed ? 1000 : 10; i < changes; ++i) {
        const std::vector<HostArgb> inks = PairInks();
        const Step step = NextStep(random, std::ssize(inks));
        const std::string after = Expected(inks, step.change, step.index, step.ink);
        std::fprintf(journal, "op %s|%s\n", DescribeInks(inks).c_str(), after.c_str());
        std::fflush(journal);
        MessageBoxRecorder boxes;
        locked += step.change == Change::Create && step.locked;
        ASSERT_TRUE(Make(step.change, step.index, step.ink, step.locked, boxes));
        ASSERT_EQ(DescribeInks(PairInks()), after) << "change " << i;
    }
    std::fclose(journal);
    if (!killed)
        std::printf("%d of the new signatures had a password\n", locked);
}

TEST_F(DialogKills, AKilledChangeLeavesTheSignaturesWhollyOldOrWhollyNew)
{
    StoreSignatures(Profile(), {{kRedInk}, {.ink = kGreenInk, .order = 1}});
    const std::wstring profile = Profile().folder.wstring();
    const Path journal = m_folder / L"journal.txt";
    SetEnvironmentVariableW(L"VELMOR_KILL_PROFILE", profile.c_str());
    SetEnvironmentVariableW(L"VELMOR_KILL_JOURNAL", journal.c_str());
    // The editor of the worker must find the profile as a crash leaves it, not ended by this one.
    StopEditor();
    const auto journalText = [&] { return exists(journal) ? ReadBytes(journal) : ""; };

    Random random(61);
    const int kills = KillCount(300);
    int old = 0, changed = 0;
    for (int round = 1; round <= kills; ++round) {
        if (round % 25 == 0) {
            std::printf("  %d kills\n", round);
            std::fflush(stdout);
        }
        std::filesystem::remove(journal);
        SetEnvironmentVariableW(L"VELMOR_KILL_ROUND", std::to_wstring(round).c_str());
        WorkerProcess worker(L"DialogKills.Worker");
        const ULONGLONG deadline = GetTickCount64() + 60'000;
        while (journalText().find("ready") == std::string::npos && GetTickCount64() < deadline &&
               worker.Running())
            Sleep(20);
        // One change through the dialogs takes about a second here.
        Sleep(static_cast<DWORD>(random.Below(3000)));
        // A worker that ended by itself has found a fault of its own, which its output shows.
        const bool wasRunning = worker.Kill();

        // The last change announced was the one that the kill cut short, or it had ended.
        const auto [ready, before, after] = LastJournalledChange(journalText());
        ASSERT_TRUE(ready && wasRunning) << "round " << round << ": the worker did not run";
        StartAfresh(profile);
        const std::string found = DescribeInks(PairInks());
        EXPECT_TRUE(found == before || found == after)
            << "round " << round << ": found " << found << " instead of " << before << " or "
            << after;
        old += found == before;
        changed += found != before && found == after;
        EXPECT_THAT(Leftovers(), testing::IsEmpty()) << "round " << round;
        m_window.reset();
        StopEditor();
    }
    std::printf("%d kills in the dialogs: %d left the signatures as they were, %d as changed, %d "
                "otherwise\n",
                kills, old, changed, kills - old - changed);
}

// A file of the folder is held open from a random moment of a change in the dialogs on, so that it
// cannot be replaced: the change is refused and said to be, with nothing changed, or made whole.
TEST_F(DialogKills, AChangeThatCannotWriteAFileIsRefusedWithNothingChanged)
{
    StoreSignatures(Profile(), {{kRedInk}, {.ink = kGreenInk, .order = 1}});
    const std::wstring profile = Profile().folder.wstring();
    Begin();
    Random random(67);
    const int cases = std::max(3, KillCount(300) / 2);
    int refused = 0, made = 0;
    std::set<std::wstring> said;
    for (int round = 1; round <= cases; ++round) {
        const std::vector<HostArgb> inks = PairInks();
        const Step step = NextStep(random, std::ssize(inks));
        const std::string before = DescribeInks(inks);
        const std::string after = Expected(inks, step.change, step.index, step.ink);
        const Path signatures = SignatureFolder(Profile());
        const std::set<std::wstring> names = ListFiles(signatures);
        // With every signature gone the folder is empty, and the next one is made freely.
        const Path file =
            names.empty() ? Path()
                          : signatures / *std::next(names.begin(), random.Below(std::ssize(names)));
        MessageBoxRecorder boxes;
        bool done = false;
        {
            // Held as another program would hold it, from a moment in the change on.
            std::atomic<HANDLE> held = INVALID_HANDLE_VALUE;
            std::thread holder([&, delay = random.Below(1500)] {
                if (file.empty())
                    return;
                Sleep(static_cast<DWORD>(delay));
                held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
            });
            done = Make(step.change, step.index, step.ink, step.locked, boxes);
            holder.join();
            if (held != INVALID_HANDLE_VALUE)
                CloseHandle(held);
        }
        for (const editor::Message& box : boxes.Shown())
            said.insert(box.text);
        const std::string found = DescribeInks(PairInks());
        EXPECT_EQ(found, done ? after : before)
            << "round " << round << ", " << NativePath(file)
            << " held: " << (done ? "said it was made" : "refused");
        if (!done) {
            // Beyond the question that a delete asks.
            EXPECT_GT(boxes.Shown().size(), step.change == Change::Delete ? 1u : 0u)
                << "round " << round << ": refused in silence";
        }
        done ? ++made : ++refused;

        // What the next start finds is what was shown.
        StartAfresh(profile);
        EXPECT_EQ(DescribeInks(PairInks()), found) << "round " << round;
        EXPECT_THAT(Leftovers(), testing::IsEmpty()) << "round " << round;
    }
    std::printf("%d changes with a file held open: %d refused, %d made\n", cases, refused, made);
    for (const std::wstring& text : said)
        std::printf("  said: %ls\n", text.c_str());
}

} // namespace
