// A returning user makes signatures from the gallery of the built library, in each of the ways that
// the create dialog offers, and finds them again after a restart.

#include "platform/editor/graphics/codecs.h"
#include "platform/editor/ribbon/gallery.h"
#include "platform/editor/ribbon/ribbon.h"
#include "platform/sdk/ribbon.h"
#include "tests/support/account_test.h"
#include "tests/support/bitmaps.h"
#include "tests/support/clipboard.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/native.h"
#include "tests/support/pdf_files.h"
#include "tests/support/sign_page.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/window_driver.h"

#include <functional>
#include <optional>

namespace {

using test::ShownDialog;

// Creates signatures through the gallery and the create dialog of the built library and checks
// that they survive a restart. Begin shows the window and loads the plug-in, Restart takes both
// down and calls Begin again, and CreateFromGallery opens the dialog and runs a test's script in
// it. ExpectStoredAcrossRestart compares the gallery before and after and gives the commonest ink,
// by which a test tells where the picture came from. The group has a single cell, which creates,
// while nothing is stored; a stored signature takes two, its full picture first.
constexpr char kGallery[] = "Velmor_Sign_Sign_Style";
constexpr char kSignatureGroup[] = "Ribbon_Panel_Group_BTSignature";
constexpr char kCreateEntry[] = "Ribbon_Panel_BTCreateSign";
constexpr wchar_t kDialog[] = L"CreateSignatureDlg";

// Holds its values itself, so that a cell can still be compared when Restart has taken away the
// gallery it came from.
struct Cell {
    std::wstring tip;
    editor::Bitmap picture;
};

class CreatingJourney : public test::SignedInTest {
protected:
    CreatingJourney()
    {
        // The account offers one picture online, a green one, so green ink in the gallery points
        // to this source.
        m_sandbox.SetAccount(
            {.email = test::kAlexEmail,
             .companies = {{.id = "1001"}},
             .cloudPngs = {editor::EncodePng(test::SignaturePicture(test::kGreenInk))}});
        Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
        // Comes last, because it loads the plug-in, which has to find the account and the
        // preference in place.
        Begin();
    }
    // Members are destroyed in reverse order, which would take m_browser first. The reset makes
    // the window go before it, as in Restart.
    ~CreatingJourney() override { m_window.reset(); }

    void Begin()
    {
        m_window.emplace();
        StartBuiltPlugin();
        m_browser.emplace(Editor());
        EXPECT_TRUE(m_window->Frame().GetRibbon().Activate(kRibbonCategoryVelmorSign));
        // Handles what the activation posted before a test reads the gallery.
        test::PumpMessages();
    }

    // A fresh start of the editor, which loads the signatures from the folder.
    void Restart()
    {
        // Both were made for the running editor, so they go before RestartEditor replaces it.
        m_window.reset();
        m_browser.reset();
        RestartEditor();
        Begin();
    }

    std::vector<Cell> Cells() const
    {
        std::vector<Cell> cells;
        for (const editor::GalleryItem& item : m_window->Element(kGallery).gallery->Items()) {
            // Items of other groups in the same gallery are left out, so the counts in the tests
            // speak of signatures alone.
            if (item.group == kSignatureGroup)
                cells.push_back({item.tip, item.picture});
        }
        return cells;
    }

    // Opens the dialog from the gallery's create cell, or from its drop-down entry, and runs the
    // script in it.
    void CreateFromGallery(const std::function<void(const ShownDialog&)>& script,
                           bool fromEntry = false)
    {
        test::DriveDialogs(
            [&] {
                // Item 0 creates only while nothing is stored, since a stored signature takes that
                // place; the drop-down entry does not depend on a position.
                if (fromEntry)
                    m_window->ClickDropDownEntry(kGallery, kCreateEntry);
                else
                    m_window->ClickGalleryItem(kGallery, 0);
            },
            [&] { script(test::WaitForDialog(kDialog)); });
    }

    // The gallery shows one signature, its full picture with ink; after a restart it shows the
    // same picture. Gives the picture's commonest ink.
    HostArgb ExpectStoredAcrossRestart()
    {
        std::vector<Cell> cells = Cells();
        EXPECT_EQ(cells.size(), 2u);
        // EXPECT_EQ does not stop the function, and ASSERT_EQ cannot be used where a value is
        // returned, so the size is tested again before indexing. The 0 that is returned then fails
        // the caller's own check as well.
        if (cells.size() != 2)
            return 0;
        EXPECT_EQ(cells[0].tip, L"Signature");
        const test::Box ink = test::VisibleBox(cells[0].picture);
        // More than ten pixels across, so that a blank picture or a mere dot does not pass.
        EXPECT_GT(ink[2] - ink[0], 10);
        const editor::Bitmap before = cells[0].picture;

        Restart();
        cells = Cells();
        EXPECT_EQ(cells.size(), 2u);
        if (cells.size() != 2)
            return 0;
        // A distance of 0 means that the picture loaded from the folder is the very one shown
        // after creating.
        EXPECT_EQ(test::PictureDistance(cells[0].picture, before), 0);
        return test::MainInk(cells[0].picture);
    }

    // Optional, as is m_browser, so that Restart can take them down and build them again within
    // one test.
    std::optional<test::ShownFrame> m_window;
    std::optional<test::SignPageBrowser> m_browser;
};

TEST_F(CreatingJourney, ATypedSignatureFromTheCreateCellIsStored)
{
    // Makes sure that nothing is stored yet, as the click on item 0 relies on it.
    ASSERT_EQ(Cells().size(), 1u);
    CreateFromGallery([](const ShownDialog& shown) {
        shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
        shown.Type(L"InitialsLineEdit", L"AL");
        shown.Click(L"okButton");
    });
    m_window->SaveScreenshot(L"CreatingJourney-typed");
    // The ink of typed text is not laid down here, only that there is some; 0 would also mean that
    // the cells were not as expected.
    EXPECT_NE(ExpectStoredAcrossRestart(), 0u);
    EXPECT_EQ(Cells()[1].tip, L"Initials");
}

TEST_F(CreatingJourney, ADrawnSignatureFromTheDropDownEntryIsStored)
{
    CreateFromGallery(
        [](const ShownDialog& shown) {
            shown.Click(L"DrawButton");
            // A zigzag of five points, wide enough for the check on the width of the ink.
            shown.Draw(L"drawSignatureLabel/drawElementWidget",
                       {{30, 80}, {60, 40}, {90, 90}, {140, 30}, {200, 70}});
            shown.Click(L"okButton");
        },
        true);
    EXPECT_NE(ExpectStoredAcrossRestart(), 0u);
}

TEST_F(CreatingJourney, AnImportedPictureIsStored)
{
    const test::Path picture = test::WriteBytes(
        m_folder / L"mine.png", editor::EncodePng(test::SignaturePicture(test::kBlueInk)));
    CreateFromGallery([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        shown.Click(L"signatureLabel/firstPageTextButton");
        test::AnswerFileDialog(picture.wstring());
        // The picture is still loading when the file dialog has closed. The button is enabled once
        // it is there, and a click on a disabled one would have no effect.
        test::WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the picture to load");
        shown.Click(L"okButton");
    });
    EXPECT_EQ(ExpectStoredAcrossRestart(), test::kBlueInk);
}

TEST_F(CreatingJourney, APastedPictureIsStored)
{
    // Filled before the dialog opens, so that the picture is there when the paste button is
    // clicked.
    test::PutPictureOnClipboard(test::SignaturePicture(test::kRedInk));
    CreateFromGallery([&](const ShownDialog& shown) {
        shown.Click(L"PasteButton");
        shown.Click(L"signatureLabel/firstPageTextButton");
        test::WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the picture to load");
        shown.Click(L"okButton");
    });
    EXPECT_EQ(ExpectStoredAcrossRestart(), test::kRedInk);
}

TEST_F(CreatingJourney, AnOnlinePictureIsStored)
{
    CreateFromGallery([&](const ShownDialog& shown) {
        shown.Click(L"OnlineButton");
        shown.Click(L"signatureLabel/firstPageTextButton");
        // An image can be chosen only once the page is there, and it then reaches the dialog later
        // still, hence the second wait.
        m_browser->WaitForPage();
        m_browser->ChooseFirstImage();
        test::WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the image to arrive");
        shown.Click(L"okButton");
    });
    EXPECT_EQ(ExpectStoredAcrossRestart(), test::kGreenInk);
}

TEST_F(CreatingJourney, AProtectedSignatureHasAFileThatQpdfOpensOnlyWithThePassword)
{
    CreateFromGallery([](const ShownDialog& shown) {
        shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
        shown.Click(L"OptionsButton");
        // The options dialog opens on top of the create dialog and has to be closed with its own
        // button before the other one can be accepted.
        const ShownDialog options = test::WaitForDialog(L"optionsdlg");
        options.Click(L"checkPassword");
        options.Type(L"editPassword", L"Secret");
        options.Type(L"editCfmPassword", L"Secret");
        options.Click(L"okBtn");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(Cells().size(), 2u);

    // Every file of the folder but the index opens without a password, except the protected one.
    const test::Path folder = test::SignatureFolder(Profile());
    std::vector<test::Path> locked;
    for (const std::wstring& name : test::ListFiles(folder)) {
        if (!test::QpdfOpens(folder / name))
            locked.push_back(folder / name);
    }
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_TRUE(test::QpdfOpens(locked[0], "Secret"));
    // The same word in another case must fail, which shows that the password is taken exactly as
    // typed.
    EXPECT_FALSE(test::QpdfOpens(locked[0], "secret"));

    Restart();
    // The signature is back after the restart although the test enters no password.
    EXPECT_EQ(Cells().size(), 2u);
}

TEST_F(CreatingJourney, AddingInitialsToOneOfSeveralLeavesTheOthersPicturesAsTheyWere)
{
    // The fixture has already started an editor, so its window goes first. The signatures are then
    // written straight into the folder, and the new editor loads them at its start.
    m_window.reset();
    m_browser.reset();
    test::StoreSignatures(Profile(), {{.ink = test::kRedInk},
                                      {.ink = test::kGreenInk, .hasInitials = false},
                                      {.ink = test::kBlueInk}});
    RestartEditor();
    Begin();
    const test::Path document = test::WriteTextPdf(m_folder / L"agreement.pdf", {"Agreement"});
    m_window->Open(document);

    // The full picture of each signature, by its ink.
    const auto byInk = [this] {
        std::map<HostArgb, std::pair<editor::Bitmap, editor::Bitmap>> pictures;
        const std::vector<Cell> cells = Cells();
        // Steps over the cells two by two. The test on pair + 1 skips a cell without a partner:
        // with a single cell the loop does not run.
        for (size_t pair = 0; pair + 1 < cells.size(); pair += 2)
            pictures.emplace(test::MainInk(cells[pair].picture),
                             std::pair{cells[pair].picture, cells[pair + 1].picture});
        return pictures;
    };
    const auto before = byInk();
    // emplace keeps the first entry of a key, so three entries prove that the three inks are told
    // apart.
    ASSERT_EQ(before.size(), 3u);
    ASSERT_TRUE(before.contains(test::kGreenInk));

    // The green one shows the cell that adds initials in place of its own.
    const std::vector<Cell> cells = Cells();
    // The size stands for not found, which the ASSERT_LT below turns into a failure.
    size_t addInitials = cells.size();
    for (size_t pair = 0; pair + 1 < cells.size(); pair += 2) {
        if (test::MainInk(cells[pair].picture) == test::kGreenInk)
            addInitials = pair + 1;
    }
    ASSERT_LT(addInitials, cells.size());
    EXPECT_EQ(cells[addInitials].tip, L"Create Signature");
    test::DriveDialogs([&] { m_window->ClickGalleryItem(kGallery, addInitials); },
                       [] {
                           const ShownDialog shown = test::WaitForDialog(kDialog);
                           // The focus shows that the dialog was opened to add initials, and not
                           // for a new signature.
                           EXPECT_EQ(shown.FocusedName(), L"InitialsLineEdit");
                           shown.Type(L"InitialsLineEdit", L"GI");
                           shown.Click(L"okButton");
                       });
    // The signature that got its initials comes first now.
    const std::vector<Cell> after = Cells();
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(after[1].tip, L"Initials");
    EXPECT_GT(test::VisibleBox(after[1].picture)[2], 0);

    // Round 0 looks at the running gallery, round 1 at what a restart loaded from the folder. The
    // pictures are matched by ink and not by place, because the order has changed.
    for (int round = 0; round < 2; ++round) {
        const auto now = byInk();
        for (const HostArgb ink : {test::kRedInk, test::kBlueInk}) {
            ASSERT_TRUE(now.contains(ink)) << std::hex << ink << " round " << round;
            EXPECT_EQ(test::PictureDistance(now.at(ink).first, before.at(ink).first), 0);
            EXPECT_EQ(test::PictureDistance(now.at(ink).second, before.at(ink).second), 0);
        }
        Restart();
    }
}

// A host that skips the unload and then frees the library before its own windows go: the discarded
// signature's file goes all the same, and no window is left whose procedure was in the library.
TEST_F(CreatingJourney, ASkippedUnloadLeavesNoDiscardedFileAndNoWindowBehind)
{
    const test::Path folder = test::SignatureFolder(Profile());
    // Taken before the signature is made, so that its files can be told from those that were there
    // already.
    const std::set<std::wstring> before = test::ListFiles(folder);
    CreateFromGallery([](const ShownDialog& shown) {
        shown.Type(L"FullNameLineEdit", L"Only Today");
        shown.Click(L"OptionsButton");
        const ShownDialog options = test::WaitForDialog(L"optionsdlg");
        options.Click(L"checkDiscard");
        options.Click(L"okBtn");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(Cells().size(), 2u);
    std::vector<std::wstring> discarded;
    for (const std::wstring& name : test::ListFiles(folder)) {
        if (!before.contains(name))
            discarded.push_back(name);
    }
    // With an empty list the loop further down would check nothing and pass.
    ASSERT_FALSE(discarded.empty());
    // The handle is kept, so that the window can still be asked about when the library is gone.
    const HWND window = FindWindowW(nullptr, L"VelmorSignMessageViewWnd");
    ASSERT_TRUE(window);

    m_window->Close();
    m_window.reset();
    m_browser.reset();
    // Set between closing the window and Unload, to stand for the host that skips the unload; the
    // libraries are freed only after that.
    Editor().options.restrictedMode = true;
    Editor().plugins.Unload();
    Editor().plugins.FreeLibraries();
    for (const std::wstring& name : discarded)
        EXPECT_FALSE(exists(folder / name)) << name;
    EXPECT_FALSE(IsWindow(window));
    // A window that was left would run its procedure for this message, in a library that is no
    // longer loaded; for a handle that is gone the call just fails.
    SendMessageW(window, WM_NULL, 0, 0);

    // What the library kept of the host's is the host's to clear away; nothing was misused.
    EXPECT_THAT(StopEditorForAudit(), testing::Each(testing::HasSubstr("never released")));
}

} // namespace
