// The signature manager, opened from the ribbon on signatures stored in the profile: its look, its
// keys, and deletes and uploads that a restart must agree with.

#include "commands/manage_list_geometry.h"
#include "commands/manage_signature_dlg.h"
#include "commands/sign_commands.h"
#include "platform/editor/extensions/login/cloud_client.h"
#include "platform/editor/ribbon/gallery.h"
#include "platform/toolkit/scroll_bar.h"
#include "plugin/app/app.h"
#include "plugin/base/sign_gallery.h"
#include "plugin/entry/exports.h"
#include "store/signature_item.h"
#include "store/store_loader.h"
#include "tests/support/account_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pdf_files.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/usage_events.h"
#include "tests/support/window_driver.h"

#include <functional>
#include <optional>
#include <sstream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kManageButton[] = "Velmor_Sign_Manage_Sign";
constexpr wchar_t kManager[] = L"StyleManageDlg";
// Alpha comes first: opaque, full red, no green, full blue. With cyan it makes five inks that can
// be told apart.
constexpr HostArgb kMagentaInk = 0xFFFF00FF;
constexpr HostArgb kCyanInk = 0xFF00FFFF;

// Reads the colour back from the full signature's picture, so that the tests recognize a signature
// by what it shows and not by its place in the list.
HostArgb InkOfItem(const SignatureItem& item)
{
    return test::InkOf(HostSignObjGetBitmap(item.m_pFullSignObj.get()));
}

class ManageSignatures : public test::SignedInTest {
protected:
    // Written in the constructor, so the setting is there before any test starts the plug-in.
    ManageSignatures() { Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1); }

    // Kept out of the constructor, because a test has to store its signatures and set the editor's
    // options before the plug-in loads them.
    void Start() { StartLinkedPlugin(PlugInMain); }

    // Opens the manager from the ribbon and runs the script in it; the script leaves it open, and
    // this closes it.
    void Manage(const std::function<void(const test::ShownDialog&)>& script)
    {
        // The click comes from the first function, while the second works in the dialog that it
        // opened.
        test::DriveDialogs([&] { m_window->Click(kManageButton); },
                           [&] {
                               const auto shown = test::WaitForDialog(kManager);
                               script(shown);
                               // Cancel is pressed only if the dialog is still there, so a script
                               // that closed it does no harm.
                               if (shown.IsOpen())
                                   shown.Click(L"cancelBtn");
                           });
    }

    static CManageSignatureDlg& Dialog(const test::ShownDialog& shown)
    {
        // The empty name finds the dialog itself. A cast to a reference throws if the window is of
        // another class, so a wrong dialog cannot go unnoticed.
        return dynamic_cast<CManageSignatureDlg&>(shown.Find(L""));
    }

    // As the dialog works it out.
    static ManagerListGeometry Geometry(const test::ShownDialog& shown)
    {
        // The list has no control of its own to ask. Its left edge is that of the title, and its
        // other three come from the scroll bar, which is used for this even while it is hidden.
        // Everything is in the dialog's client coordinates, as the clicks are.
        const auto& dialog = shown.Find(L"");
        const auto bar = dialog.ScreenToClient(shown.Find(L"signatureScrollBar").GetWindowRect());
        const auto title = dialog.ScreenToClient(shown.Find(L"TitleLabel").GetWindowRect());
        return {.list = {title.left, bar.top, bar.left, bar.bottom},
                .width = dialog.GetClientRect().Width(),
                .scale = theApp.m_fDpiScale};
    }

    // The row is counted on the screen and not in the list: when the list starts at item 5,
    // visible row 4 is item 9. An icon other than Delete and Edit is taken to be Upload.
    static void ClickIcon(const test::ShownDialog& shown, int visibleRow, ManagerIcon icon)
    {
        const ManagerListGeometry g = Geometry(shown);
        const int left = icon == ManagerIcon::Delete ? g.DeleteLeft()
                         : icon == ManagerIcon::Edit ? g.EditLeft()
                                                     : g.UploadLeft();
        shown.ClickAt(L"", g.IconRect(left, g.RowRect(visibleRow)).Center());
    }

    // Aims at the middle of the full signature's picture, away from the icons, so the press only
    // selects the row.
    static void ClickRow(const test::ShownDialog& shown, int visibleRow)
    {
        const ManagerListGeometry g = Geometry(shown);
        shown.ClickAt(L"", g.FullImageRect(g.RowRect(visibleRow)).Center());
    }

    std::vector<HostArgb> Inks() const
    {
        std::vector<HostArgb> inks;
        inks.reserve(theApp.m_SignatureList.m_items.size());
        for (const auto& item : theApp.m_SignatureList.m_items)
            inks.push_back(InkOfItem(*item));
        return inks;
    }

    // The flags in list order, so that one comparison shows both which item is the default and
    // that no second one is.
    std::vector<bool> Defaults() const
    {
        std::vector<bool> defaults;
        defaults.reserve(theApp.m_SignatureList.m_items.size());
        for (const auto& item : theApp.m_SignatureList.m_items)
            defaults.push_back(item->m_bDefault);
        return defaults;
    }

    // The ink of the gallery's first cell, which shows the default signature.
    HostArgb FirstGalleryInk() const
    {
        // Cells of other groups are passed over. The first one of the signature group decides, and
        // 0 means that it carries no signature or that there is no such cell.
        for (const editor::GalleryItem& cell :
             m_window->Element(kSignGalleryElement).gallery->Items())
            if (cell.group == kSignatureGroup)
                return static_cast<const SignatureItem*>(cell.data)
                           ? InkOfItem(*static_cast<const SignatureItem*>(cell.data))
                           : 0;
        return 0;
    }

    // The frame has to go before its editor does, and the new one can come only after the plug-in
    // has started. From then on the list holds what was read from the disk, so a check after this
    // proves what was really written.
    void Restart()
    {
        m_window.reset();
        RestartEditor();
        Start();
        m_window.emplace();
    }

    // Varies the signatures so that the rows differ: typed and drawn take turns, and every third
    // one has no initials. A default index of -1 matches no item and so leaves all of them
    // unmarked.
    void StoreMany(int count, int defaultIndex)
    {
        const HostArgb inks[] = {test::kRedInk, test::kGreenInk, test::kBlueInk, kMagentaInk,
                                 kCyanInk};
        std::vector<test::StoredSignature> signatures;
        signatures.reserve(static_cast<size_t>(count));
        // The inks repeat after five, with 0x30 taken off in each further round: item 8 is magenta
        // again, but with CF for blue instead of FF.
        for (int i = 0; i < count; ++i)
            signatures.push_back({.ink = inks[i % 5] - static_cast<HostArgb>(i / 5 * 0x30),
                                  .method = i % 2 ? "Draw" : "Type",
                                  .hasInitials = i % 3 != 2,
                                  .isDefault = i == defaultIndex,
                                  .order = i});
        test::StoreSignatures(Profile(), signatures);
    }

    // Optional, because the frame is created after the plug-in's start and Restart has to destroy
    // it in between.
    std::optional<test::ShownFrame> m_window;
};

// The parameter is the number of stored signatures.
class ManagerLooks : public ManageSignatures, public testing::WithParamInterface<int> {};

TEST_P(ManagerLooks, FinishedWithNoneSomeOrMoreThanFit)
{
    const int count = GetParam();
    // The second signature is the default when there is more than one; with fewer, none is marked.
    StoreMany(count, count > 1 ? 1 : -1);
    Start();
    m_window.emplace();
    Manage([&](const test::ShownDialog& shown) {
        // The button and the icon of the empty state are shown only when there is nothing to list.
        EXPECT_EQ(shown.IsVisible(L"createSignBtn"), count == 0);
        EXPECT_EQ(shown.IsVisible(L"labelNoSignIcon"), count == 0);
        // Of the three counts only 10 is more than the list can show at once.
        EXPECT_EQ(shown.IsVisible(L"signatureScrollBar"), count > kManagerVisibleRows);
        EXPECT_FALSE(shown.IsVisible(L"okBtn"));
        shown.ExpectTidy();
        if (count > 0) {
            // The rows show the pictures: each signature's ink is on the screen.
            const test::WindowPicture picture = shown.Capture();
            // Red is the ink of item 0, which is in view because the selected row 1 needs no
            // scrolling.
            EXPECT_GT(picture.Count(RGB(0xFF, 0, 0), 8), 50);
            EXPECT_EQ(Dialog(shown).GetSelectedRow(), count > 1 ? 1 : 0);
        }
        shown.SaveScreenshot(L"manager-" + std::to_wstring(count));
    });
    // Opening the manager is counted exactly once, and nothing else that happened here is counted.
    EXPECT_THAT(test::UsageEvents(Profile()), ElementsAre("VelmorSign_ManageSignatures"));
}

INSTANTIATE_TEST_SUITE_P(Signatures, ManagerLooks, testing::Values(0, 3, 10));

TEST_F(ManageSignatures, TheDefaultShowsLastAndTheKeysKeepTheSelectionInView)
{
    // Ten signatures with room for five rows, so that the default, item 6, lies outside the first
    // view.
    StoreMany(10, 6);
    Start();
    m_window.emplace();
    Manage([&](const test::ShownDialog& shown) {
        CManageSignatureDlg& dialog = Dialog(shown);
        EXPECT_EQ(dialog.GetSelectedRow(), 6);
        // Scrolled just far enough: rows 2 to 6 are shown, with the selected one at the bottom.
        EXPECT_EQ(dialog.GetFirstRow(), 2);

        // The focus is on a button, and the arrow keys must move the selection all the same.
        SetFocus(shown.Find(L"addSignBtn").GetPlatformWindow());
        for (int i = 0; i < 4; ++i)
            shown.PressKey(VK_DOWN);
        EXPECT_EQ(dialog.GetSelectedRow(), 9);
        EXPECT_EQ(dialog.GetFirstRow(), 5);
        // One press past the last row changes nothing.
        shown.PressKey(VK_DOWN);
        EXPECT_EQ(dialog.GetSelectedRow(), 9);
        // Nine presses would reach the top; the three more show that the selection stops there.
        for (int i = 0; i < 12; ++i)
            shown.PressKey(VK_UP);
        EXPECT_EQ(dialog.GetSelectedRow(), 0);
        EXPECT_EQ(dialog.GetFirstRow(), 0);

        const ManagerListGeometry g = Geometry(shown);
        // One notch moves the list by one row. The nine after it would lead to row 10, but the
        // list stops at 5, where rows 5 to 9 fill it.
        shown.TurnWheel(L"", g.RowRect(2).Center(), -1);
        EXPECT_EQ(dialog.GetFirstRow(), 1);
        shown.TurnWheel(L"", g.RowRect(2).Center(), -9);
        EXPECT_EQ(dialog.GetFirstRow(), 5);
        // Visible row 4 is item 9 now, since the list starts at 5.
        ClickRow(shown, 4);
        EXPECT_EQ(dialog.GetSelectedRow(), 9);
    });
}

TEST_F(ManageSignatures, DeletesKeepTheDefaultAndARestartAgrees)
{
    // Green has no initials, so the signatures in the shared file do not all have the same parts.
    test::StoreSignatures(Profile(), {{.ink = test::kRedInk, .order = 0},
                                      {.ink = test::kGreenInk, .hasInitials = false, .order = 1},
                                      {.ink = test::kBlueInk, .isDefault = true, .order = 2},
                                      {.ink = kMagentaInk, .order = 3}});
    // Stored with a password, so deleting it must ask for that password first.
    test::StoreProtectedSignature(Profile(), {.ink = kCyanInk, .order = 4}, "Geheim");
    Start();
    m_window.emplace();
    ASSERT_THAT(Inks(),
                ElementsAre(test::kRedInk, test::kGreenInk, test::kBlueInk, kMagentaInk, kCyanInk));
    test::MessageBoxRecorder boxes;
    Manage([&](const test::ShownDialog& shown) {
        // Before the default, in the shared file.
        boxes.Answer(kAnswerYes);
        ClickIcon(shown, 0, ManagerIcon::Delete);
        EXPECT_THAT(Inks(), ElementsAre(test::kGreenInk, test::kBlueInk, kMagentaInk, kCyanInk));
        // The default was item 2 and moves up to 1 when the item before it goes. The gallery has
        // to go on showing the same signature.
        EXPECT_EQ(theApp.m_SignatureList.m_nDefaultSignIndex, 1);
        EXPECT_EQ(FirstGalleryInk(), test::kBlueInk);

        // The protected one, with its password: it is now the last row.
        boxes.Answer(kAnswerYes);
        // Four rows are left, so the protected signature is in visible row 3.
        ClickIcon(shown, 3, ManagerIcon::Delete);
        const auto password = test::WaitForDialog(L"SignPasswordDlg");
        password.Type(L"PasswordLineEdit", L"Geheim");
        password.Click(L"OkBtn");
        // The list is read only after the password dialog has gone.
        password.WaitUntilClosed();
        EXPECT_THAT(Inks(), ElementsAre(test::kGreenInk, test::kBlueInk, kMagentaInk));
        // The pressed row went; the default one is chosen again.
        EXPECT_EQ(Dialog(shown).GetSelectedRow(), 1);

        // A No keeps it.
        boxes.Answer(IDNO);
        ClickIcon(shown, 0, ManagerIcon::Delete);
        EXPECT_EQ(Inks().size(), 3u);
    });
    // One question for each of the three presses; the password dialog is not a message box and
    // does not count.
    EXPECT_EQ(boxes.TakeTexts().size(), 3u);

    Restart();
    // Read from the files again: both deletions reached the disk, and the one answered with No did
    // not.
    EXPECT_THAT(Inks(), ElementsAre(test::kGreenInk, test::kBlueInk, kMagentaInk));
    EXPECT_THAT(Defaults(), ElementsAre(false, true, false));
    EXPECT_EQ(theApp.m_SignatureList.m_nDefaultSignIndex, 1);
    EXPECT_EQ(FirstGalleryInk(), test::kBlueInk);
}

TEST_F(ManageSignatures, AnUploadMakesTheOnlyDefaultAndARestartAgrees)
{
    test::StoreSignatures(Profile(), {{.ink = test::kRedInk, .isDefault = true, .order = 0},
                                      {.ink = test::kGreenInk, .order = 1},
                                      {.ink = test::kBlueInk, .order = 2}});
    Start();
    m_window.emplace();
    test::MessageBoxRecorder boxes;
    Manage([&](const test::ShownDialog& shown) {
        ClickRow(shown, 2);
        // The failure does not outlast the first upload; the second one succeeds without anything
        // being reset.
        m_sandbox.Fail("/api/parties/saveDefaultSignature", "500");
        // The dialog waits for the service in a loop of its own, so the click returns before.
        ClickIcon(shown, 2, ManagerIcon::Upload);
        test::WaitUntil([&] { return boxes.Shown().size() == 1; }, "the failure");
        // After the refusal the old default must still be marked.
        EXPECT_THAT(Defaults(), ElementsAre(true, false, false));

        ClickIcon(shown, 2, ManagerIcon::Upload);
        // The recorder keeps adding up, so the second message makes the count 2.
        test::WaitUntil([&] { return boxes.Shown().size() == 2; }, "the success");
        // The new default takes the mark away from the old one, and the index and the gallery
        // follow.
        EXPECT_THAT(Defaults(), ElementsAre(false, false, true));
        EXPECT_EQ(theApp.m_SignatureList.m_nDefaultSignIndex, 2);
        EXPECT_EQ(FirstGalleryInk(), test::kBlueInk);
    });
    const auto texts = boxes.TakeTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_THAT(texts[0], HasSubstr(L"could not be saved"));
    EXPECT_THAT(texts[1], HasSubstr(L"has been saved"));
    // The image has to have arrived at the service; the message alone would not prove that.
    EXPECT_FALSE(m_sandbox.DefaultImage(test::kAlexEmail, "signature").empty());

    Restart();
    EXPECT_THAT(Inks(), ElementsAre(test::kRedInk, test::kGreenInk, test::kBlueInk));
    EXPECT_THAT(Defaults(), ElementsAre(false, false, true));
    EXPECT_EQ(FirstGalleryInk(), test::kBlueInk);
}

TEST_F(ManageSignatures, WhileTheServiceIsAwaitedTheDialogStaysOpenAndTakesNoPress)
{
    StoreMany(3, 0);
    Start();
    m_window.emplace();
    test::MessageBoxRecorder boxes;
    // The service takes the request but does not answer until it is released, which keeps the
    // dialog waiting for as long as the test needs.
    m_sandbox.Hold("/api/parties/saveDefaultSignature");
    Manage([&](const test::ShownDialog& shown) {
        ClickRow(shown, 2);
        ClickIcon(shown, 2, ManagerIcon::Upload);
        // Once the request has arrived the dialog is surely waiting; a press made earlier would
        // prove nothing.
        ASSERT_TRUE(test::PumpUntil(
            [&] { return !m_sandbox.Requests("/api/parties/saveDefaultSignature").empty(); }));
        // Cancel must not close the dialog while the answer is outstanding.
        shown.Click(L"cancelBtn");
        EXPECT_TRUE(shown.IsOpen());
        ClickRow(shown, 0);
        // The press on row 0 was ignored, so the row being uploaded is still selected.
        EXPECT_EQ(Dialog(shown).GetSelectedRow(), 2);
        m_sandbox.Release();
        test::WaitUntil([&] { return boxes.Shown().size() == 1; }, "the answer");
        // The upload ends as usual after the ignored presses, with row 2 as the only default.
        EXPECT_THAT(Defaults(), ElementsAre(false, false, true));
    });
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(HasSubstr(L"has been saved")));
}

TEST_F(ManageSignatures, TheIconsHaveTipsAndEditOpensTheSignatureInTheCreateDialog)
{
    StoreMany(2, 0);
    Start();
    m_window.emplace();
    Manage([&](const test::ShownDialog& shown) {
        const ManagerListGeometry g = Geometry(shown);
        // The tip belongs to the icon and not to the row: it appears over the Edit icon and goes
        // when the mouse moves to the picture in the same row.
        shown.MoveMouse(L"", g.IconRect(g.EditLeft(), g.RowRect(1)).Center());
        test::WaitUntil([] { return test::IsDialogOpen(L"tooltip"); }, "the tooltip");
        shown.MoveMouse(L"", g.FullImageRect(g.RowRect(1)).Center());
        test::WaitUntil([] { return !test::IsDialogOpen(L"tooltip"); }, "the tooltip to go");

        ClickIcon(shown, 1, ManagerIcon::Edit);
        const auto editor = test::WaitForDialog(L"CreateSignatureDlg");
        EXPECT_EQ(GetWindow(editor.GetWindow(), GW_OWNER), shown.GetWindow()) << "over the manager";
        // Closed without OK, which must leave the signatures as they were and the manager open.
        editor.Close();
        editor.WaitUntilClosed();
        EXPECT_TRUE(shown.IsOpen());
    });
    EXPECT_THAT(Inks(), ElementsAre(test::kRedInk, test::kGreenInk));
}

TEST_F(ManageSignatures, RightToLeftMirrorsTheRowsButNotTheirMarks)
{
    // Set before the start, like the stored signatures, so the manager is laid out from right to
    // left from the beginning.
    Editor().options.rightToLeft = true;
    StoreMany(3, 1);
    Start();
    m_window.emplace();
    test::MessageBoxRecorder boxes;
    Manage([&](const test::ShownDialog& shown) {
        shown.ExpectTidy();
        shown.SaveScreenshot(L"manager-rtl");
        // Client coordinates run from the right, so the icons are found where they are drawn.
        boxes.Answer(IDNO);
        ClickIcon(shown, 2, ManagerIcon::Delete);
        // One question means that the press at the calculated place did hit the Delete icon. The
        // No keeps the signature.
        EXPECT_EQ(boxes.TakeTexts().size(), 1u);
    });
}

TEST_F(ManageSignatures, TheDefaultLeavesTheAccountToOnlyWhenTheServiceAgreed)
{
    test::StoreSignatures(Profile(),
                          {{.ink = test::kRedInk, .isDefault = true}, {.ink = test::kGreenInk}});
    Start();
    m_window.emplace();
    test::MessageBoxRecorder boxes;
    m_sandbox.Fail("/api/parties/deleteDefaultSignImage", "500");
    // Deletes row 0, the default, and ticks the box in the prompt so that the signature leaves the
    // account as well.
    const auto deleteFromAccount = [&](const test::ShownDialog& shown) {
        ClickIcon(shown, 0, ManagerIcon::Delete);
        const auto prompt = test::WaitForDialog(L"DeleteSignPromptDlg");
        prompt.Click(L"checkBox");
        prompt.Click(L"okButton");
    };
    Manage([&](const test::ShownDialog& shown) {
        deleteFromAccount(shown);
        test::WaitUntil([&] { return boxes.Shown().size() == 1; }, "the refusal");
        // The service refused, so the signature has to stay in the list too; otherwise the list
        // and the account would disagree.
        EXPECT_THAT(Inks(), ElementsAre(test::kRedInk, test::kGreenInk));

        deleteFromAccount(shown);
        // The answer comes after the click has returned, so the shorter list has to be waited for.
        test::WaitUntil([&] { return Inks().size() == 1; }, "the deletion");
        EXPECT_THAT(Inks(), ElementsAre(test::kGreenInk));
        // Green has moved up to row 0 and is the default now.
        EXPECT_EQ(theApp.m_SignatureList.m_nDefaultSignIndex, 0);
    });
    // Only the refusal is reported; the deletion that worked shows no message.
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(HasSubstr(L"could not be deleted")));
    EXPECT_EQ(m_sandbox.Requests("/api/parties/deleteDefaultSignImage").size(), 3u);
}

TEST_F(ManageSignatures, ASignatureWhoseFileCannotChangeIsKeptAndSaysSo)
{
    const test::Path file = test::StoreSignatures(
        Profile(), {{.ink = test::kRedInk}, {.ink = test::kGreenInk, .isDefault = true}});
    Start();
    m_window.emplace();
    // Another program has it open, and lets nobody replace it.
    std::optional<test::FileLock> held(std::in_place, file, true);
    test::MessageBoxRecorder boxes;
    Manage([&](const test::ShownDialog& shown) {
        boxes.Answer(IDYES);
        ClickIcon(shown, 0, ManagerIcon::Delete);
        EXPECT_THAT(Inks(), ElementsAre(test::kRedInk, test::kGreenInk));
    });
    const auto texts = boxes.TakeTexts();
    // The first text is the question, the second the report that the deletion failed.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_THAT(texts[1], HasSubstr(L"could not be removed"));
    // Let go before the restart, so that the file can be read and changed normally again.
    held.reset();

    Restart();
    // Both signatures are still in the file, and the default flag is where it was.
    EXPECT_THAT(Inks(), ElementsAre(test::kRedInk, test::kGreenInk));
    EXPECT_THAT(Defaults(), ElementsAre(false, true));
}

TEST_F(ManageSignatures, AnUploadWhoseDefaultCannotBeWrittenChangesNothingHereAndSaysSo)
{
    const test::Path file = test::StoreSignatures(
        Profile(), {{.ink = test::kRedInk, .isDefault = true}, {.ink = test::kGreenInk}});
    Start();
    m_window.emplace();
    // Taken after the start, so the list is already loaded and only the writing of the new default
    // fails. The service is not told to fail here.
    std::optional<test::FileLock> held(std::in_place, file, true);
    test::MessageBoxRecorder boxes;
    Manage([&](const test::ShownDialog& shown) {
        ClickRow(shown, 1);
        ClickIcon(shown, 1, ManagerIcon::Upload);
        test::WaitUntil([&] { return boxes.Shown().size() == 1; }, "the answer");
        // The flag in memory must not run ahead of the file, so the old default stays marked and
        // the index stays with it.
        EXPECT_THAT(Defaults(), ElementsAre(true, false));
        EXPECT_EQ(theApp.m_SignatureList.m_nDefaultSignIndex, 0);
    });
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(HasSubstr(L"could not be marked")));
    held.reset();
}

TEST_F(ManageSignatures, TheFillAndSignListHasRadioMarksAndNoUpload)
{
    StoreMany(3, 0);
    Start();
    m_window.emplace();
    // The flag makes the manager open for the other list. It is called directly here and not
    // through the ribbon's button.
    SignatureItem record;
    record.m_bInkora = true;
    test::DriveDialogs([&] { OpenManageSignatureDialog(record); },
                       [&] {
                           const auto shown = test::WaitForDialog(kManager);
                           ClickRow(shown, 2);
                           // Counted before the press, since earlier steps may already have sent
                           // requests.
                           const size_t requests = m_sandbox.Requests().size();
                           ClickIcon(shown, 2, ManagerIcon::Upload);
                           // Gives a request that should not happen the time to show up before the
                           // count is compared.
                           test::Settle();
                           EXPECT_EQ(m_sandbox.Requests().size(), requests);
                           // The press on the place of the missing icon leaves the selection where
                           // it was.
                           EXPECT_EQ(Dialog(shown).GetSelectedRow(), 2);
                           shown.ExpectTidy();
                           shown.SaveScreenshot(L"manager-fill-and-sign");
                           shown.Click(L"cancelBtn");
                       });
    // Choosing a row in this list must not change which signature is the default.
    EXPECT_THAT(Defaults(), ElementsAre(true, false, false));
}

TEST_F(ManageSignatures, APlacedSignatureCanBeNeitherEditedNorDeleted)
{
    test::StoreSignatures(Profile(),
                          {{.ink = test::kRedInk, .isDefault = true}, {.ink = test::kGreenInk}});
    Start();
    m_window.emplace();
    m_window->Open(test::WriteTextPdf(m_folder / L"letter.pdf", {"Letter"}));
    // Gallery item 2 is the signature that the manager shows in row 1, the one whose icons are
    // pressed below.
    m_window->ClickGalleryItem(kSignGalleryElement, 2);
    m_window->ClickPage({0, 200, 300});

    test::MessageBoxRecorder boxes;
    Manage([&](const test::ShownDialog& shown) {
        ClickIcon(shown, 1, ManagerIcon::Delete);
        ClickIcon(shown, 1, ManagerIcon::Edit);
        // The Edit press must end in the message and not open the dialog.
        EXPECT_FALSE(test::IsDialogOpen(L"CreateSignatureDlg"));
    });
    const auto texts = boxes.TakeTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_THAT(texts[0], HasSubstr(L"placed in an open document"));
    // Both presses get the same message and no question, which is why no answer was prepared.
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_THAT(Inks(), ElementsAre(test::kRedInk, test::kGreenInk));
}

TEST_F(ManageSignatures, AddingLeavesTheEmptyStateAndAddingTheSixthScrollsToIt)
{
    // Creates a typed signature through the given button, which differs between the empty state
    // and a filled list. It returns only when the creation dialog has closed, so the caller can
    // check the manager at once.
    const auto create = [](const test::ShownDialog& shown, const std::wstring& button,
                           const wchar_t* name) {
        shown.Click(button);
        const auto creation = test::WaitForDialog(L"CreateSignatureDlg");
        EXPECT_EQ(GetWindow(creation.GetWindow(), GW_OWNER), shown.GetWindow());
        creation.Type(L"FullNameLineEdit", name);
        creation.Type(L"InitialsLineEdit", L"AL");
        creation.Click(L"okButton");
        creation.WaitUntilClosed();
    };
    Start();
    m_window.emplace();
    Manage([&](const test::ShownDialog& shown) {
        // The first signature needs the button of the empty state, which is hidden from then on;
        // the later ones use the other button.
        create(shown, L"createSignBtn", L"Ada Lovelace");
        EXPECT_FALSE(shown.IsVisible(L"createSignBtn"));
        EXPECT_FALSE(shown.IsVisible(L"labelNoSignIcon"));
        EXPECT_EQ(theApp.m_SignatureList.Count(), 1);
        for (const wchar_t* name :
             {L"Alan Turing", L"Grace Hopper", L"Edsger Dijkstra", L"Barbara Liskov"})
            create(shown, L"addSignBtn", name);
        // Five signatures just fill the list, so there is still no scroll bar.
        EXPECT_FALSE(shown.IsVisible(L"signatureScrollBar"));
        create(shown, L"addSignBtn", L"Donald Knuth");
        EXPECT_TRUE(shown.IsVisible(L"signatureScrollBar"));
        // The new signature is selected, and the list shows rows 1 to 5 to bring it into view.
        EXPECT_EQ(Dialog(shown).GetSelectedRow(), 5);
        EXPECT_EQ(Dialog(shown).GetFirstRow(), 1);
        shown.ExpectTidy();
    });
    EXPECT_EQ(theApp.m_SignatureList.Count(), 6);
}

TEST(ManagerGeometry, IconsStandFromTheScrollBarAndPressesFindThem)
{
    // At scale 1 and with the scroll bar at 603, Delete starts 46 to its left, at 557, and each
    // further icon another 35 to the left: 522 and 487.
    const ManagerListGeometry g{.list = {20, 40, 603, 400}, .width = 660, .scale = 1.0f};
    EXPECT_EQ(g.DeleteLeft(), 557);
    EXPECT_EQ(g.EditLeft(), 522);
    EXPECT_EQ(g.UploadLeft(), 487);
    // Rows are 70 high, so this is the middle of row 1, and 530 lies within the Edit icon.
    EXPECT_EQ(g.IconAt({530, 40 + 70 + 35}, true), ManagerIcon::Edit);
    // The same point is tried without and with the upload icon: where there is no such icon, the
    // press finds none.
    EXPECT_EQ(g.IconAt({495, 40 + 35}, false), ManagerIcon::None);
    EXPECT_EQ(g.IconAt({495, 40 + 35}, true), ManagerIcon::Upload);
    // Within Delete from left to right, but only 5 below the top of the row and so above the icon.
    EXPECT_EQ(g.IconAt({560, 40 + 5}, true), ManagerIcon::None);
    // The last pixel of row 4; one more would belong to the next row.
    EXPECT_EQ(g.VisibleRowAt(40 + 4 * 70 + 69), 4);

    // Row 6 with the list at 0 needs the list to start at 2. Row 1 lies above a list that starts
    // at 3, so the list moves up to it, while row 3 is already in view from 1 and nothing moves. A
    // start of 9 is beyond the last possible one and becomes 5.
    struct Case {
        int selected, first, last, expected;
    } const cases[] = {{6, 0, 5, 2}, {1, 3, 5, 1}, {3, 1, 5, 1}, {9, 9, 5, 5}, {0, 0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(FirstRowShowing(c.selected, c.first, c.last), c.expected) << c.selected;
}

} // namespace
