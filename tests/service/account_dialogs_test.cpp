/*
 * Runs the account chooser and the welcome dialog modally while a second callback looks at their
 * pixels, clicks in them and ends them. What the driver did is then judged twice: by the return
 * value of DoModal and by the state that the dialog object still holds after its window has gone.
 * The chooser tests share made-up accounts and turn row numbers into click points, so they depend
 * on the row height at the current DPI. Mirrored layouts are reached by setting the editor's
 * options before a dialog is constructed.
 */
#include "plugin/base/dpi.h"
#include "service/choose_user_dlg.h"
#include "service/welcome_dlg.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/editor_test.h"

namespace {

using AccountDialogsTest = test::EditorTest;
using test::ShownDialog;

// COLORREF keeps red in the lowest byte, so this is red F5, green F6, blue FA.
constexpr COLORREF kSelectionColor = 0xFAF6F5;
constexpr COLORREF kHintFrameColor = 0xB4B4B4;

std::vector<UserAccountEntry> MakeAccounts(int count)
{
    const wchar_t* const regions[] = {L"us", L"eu", L"ca", L"au"};
    std::vector<UserAccountEntry> accounts;
    accounts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        accounts.push_back({std::to_wstring(2001 + i), L"Business & More", regions[i % 4]});
    return accounts;
}

// A point in the visible row that is clear of its text and pictures.
TesselLib::Point InRow(const ShownDialog& dialog, int row)
{
    // The label's rectangle comes in screen coordinates and has to be made relative to the control
    // that the clicks are sent to.
    const auto list = dialog.Find(L"").ScreenToClient(dialog.Find(L"AccountLabel").GetWindowRect());
    // Rows are 70 units apart before scaling, and 68 lies just above a row's lower edge: row 1
    // gives 138, inside 70 to 139.
    return {list.Center().x, list.top + ScaleForDpi(70 * row + 68)};
}

int FirstRow(const ShownDialog& dialog)
{
    return dialog.Get<TesselLib::ScrollBar>(L"verticalScrollBar").GetValue();
}

TEST_F(AccountDialogsTest, AShortListHasNoScrollBarAndIgnoresAClickBelowItsRows)
{
    const auto accounts = MakeAccounts(3);
    ChooseUserDlg chooser(accounts, nullptr);
    // An id that no account has leaves the first row selected, which the driver checks before it
    // clicks.
    chooser.SelectUserById(L"unknown");
    test::DriveDialogs([&] { EXPECT_EQ(chooser.DoModal(), 1); },
                       [&] {
                           const auto dialog = test::WaitForDialog(L"ChooseUserDlg");
                           EXPECT_FALSE(dialog.IsVisible(L"verticalScrollBar"));
                           EXPECT_EQ(chooser.GetSelectedRow(), 0);
                           const auto before = dialog.Capture();
                           EXPECT_GT(before.Count(kSelectionColor), 10'000);
                           dialog.ClickAt(L"", InRow(dialog, 1));
                           // With three rows the list ends at 210 units and this point lies at
                           // 278, so the click must leave row 1 selected.
                           dialog.ClickAt(L"", InRow(dialog, 3));
                           EXPECT_NE(dialog.Capture(), before);
                           dialog.ExpectTidy();
                           dialog.SaveScreenshot(L"choose-account");
                           dialog.Click(L"okButton");
                       });
    EXPECT_EQ(chooser.GetSelectedRow(), 1);
}

TEST_F(AccountDialogsTest, ALongListOpensOnTheSelectionAndScrollsWithinItsRowsInBothDirections)
{
    for (const bool rightToLeft : {false, true}) {
        Editor().options.rightToLeft = rightToLeft;
        const auto accounts = MakeAccounts(7);
        ChooseUserDlg chooser(accounts, nullptr);
        chooser.SelectUserById(L"2007");
        test::DriveDialogs([&] { EXPECT_EQ(chooser.DoModal(), 0); },
                           [&] {
                               const auto dialog = test::WaitForDialog(L"ChooseUserDlg");
                               dialog.SaveScreenshot(rightToLeft ? L"choose-account-mirrored"
                                                                 : L"choose-account-long");
                               // The id 2007 belongs to row 6, the last of seven. A first row of 3
                               // therefore means that rows 3 to 6 fill the view and that the
                               // scroll range ends here, so the next turn by -1 changes nothing.
                               EXPECT_EQ(FirstRow(dialog), 3);
                               dialog.TurnWheel(L"", InRow(dialog, 0), -1);
                               EXPECT_EQ(FirstRow(dialog), 3);
                               dialog.TurnWheel(L"", InRow(dialog, 0), 1);
                               EXPECT_EQ(FirstRow(dialog), 2);
                               // The list now starts at row 2, so the visible row 3 is account row
                               // 5. Close then makes DoModal return 0, yet the selection stays.
                               dialog.ClickAt(L"", InRow(dialog, 3));
                               dialog.Close();
                           });
        EXPECT_EQ(chooser.GetSelectedRow(), 5);
    }
}

TEST_F(AccountDialogsTest, TheWelcomeRecordsTheButtonThatEndedIt)
{
    using Welcome = CVelmorSignWelcomeDlg;
    const struct {
        const wchar_t* button;
        Welcome::Action action;
        bool readerRightToLeft;
    } cases[] = {{L"SignInButton", Welcome::kSignIn, false},
                 {L"SignUpButton", Welcome::kSignUp, false},
                 {L"CancalButton", Welcome::kCancel, true}};

    for (const auto& each : cases) {
        // One flag sets both options, so the cancel case alone runs mirrored and as the reader
        // edition.
        Editor().options.rightToLeft = Editor().options.readerEdition = each.readerRightToLeft;
        Welcome welcome(nullptr);
        test::DriveDialogs([&] { EXPECT_EQ(welcome.DoModal(), each.action != Welcome::kCancel); },
                           [&] {
                               const auto dialog = test::WaitForDialog(L"VelmorSignWelcomeDlg");
                               dialog.ExpectTidy();
                               EXPECT_GT(dialog.Capture().Count(kHintFrameColor), 200);
                               const auto picture = dialog.Capture(L"LeftPicLabel");
                               // A picture that failed to load or draw would leave the label
                               // mostly white, so white must cover less than half of it.
                               EXPECT_LT(picture.Count(0xFFFFFF), std::ssize(picture.pixels) / 2);
                               dialog.SaveScreenshot(each.readerRightToLeft ? L"welcome-mirrored"
                                                                            : L"welcome");
                               dialog.Click(each.button);
                           });
        EXPECT_EQ(welcome.m_nAction, each.action);
    }
}

} // namespace
