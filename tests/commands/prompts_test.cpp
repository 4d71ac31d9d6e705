#include "commands/delete_sign_prompt_dlg.h"
#include "commands/info_sign_dlg.h"
#include "commands/sign_password_dlg.h"
#include "plugin/base/messages.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/editor_test.h"

namespace {

using test::DriveDialogs;
using test::ShownDialog;
using test::WaitForDialog;
using Prompts = test::EditorTest;

constexpr COLORREF kWhite = RGB(255, 255, 255);

void ExpectFinished(const ShownDialog& shown, const std::wstring& picture,
                    const std::wstring& screenshot)
{
    const test::WindowPicture icon = shown.Capture(picture);
    EXPECT_LT(icon.Count(kWhite), icon.width * icon.height * 3 / 4)
        << "the picture is missing or too small";
    shown.ExpectTidy();
    shown.SaveScreenshot(screenshot);
}

TEST_F(Prompts, OnlyTheExactPasswordIsAccepted)
{
    CSignPasswordDlg dialog(L"Geh\u00E9im1", nullptr);
    DriveDialogs(
        [&] { EXPECT_EQ(dialog.DoModal(), 1); },
        [] {
            const auto shown = WaitForDialog(L"SignPasswordDlg");
            EXPECT_EQ(shown.FocusedName(), L"PasswordLineEdit");
            EXPECT_FALSE(shown.IsEnabled(L"OkBtn"));
            for (const wchar_t* wrong : {L"geh\u00E9im1", L"Geh\u00E9im1 ", L"Geh\u00E9im"}) {
                shown.Type(L"PasswordLineEdit", wrong);
                EXPECT_FALSE(shown.IsVisible(L"ErrorLabel"));
                shown.Click(L"OkBtn");
                ASSERT_TRUE(shown.IsVisible(L"ErrorLabel"));
            }
            ExpectFinished(shown, L"ImageLabel", L"password");

            // The refused text is selected, so one key removes it.
            shown.PressKey(VK_BACK);
            EXPECT_FALSE(shown.IsEnabled(L"OkBtn"));
            shown.Type(L"PasswordLineEdit", L"Geh\u00E9im1");
            shown.PressKey(VK_RETURN);
        });
}

TEST_F(Prompts, CancellingRefusesEvenTheRightPassword)
{
    Editor().options.rightToLeft = true;
    CSignPasswordDlg dialog(L"secret", nullptr);
    DriveDialogs([&] { EXPECT_EQ(dialog.DoModal(), 0); },
                 [] {
                     const auto shown = WaitForDialog(L"SignPasswordDlg");
                     EXPECT_LT(shown.Find(L"CancelBtn").GetWindowRect().left,
                               shown.Find(L"OkBtn").GetWindowRect().left);
                     ExpectFinished(shown, L"ImageLabel", L"password-mirrored");
                     shown.Type(L"PasswordLineEdit", L"secret");
                     shown.Click(L"CancelBtn");
                     EXPECT_FALSE(shown.IsOpen());
                 });
}

TEST_F(Prompts, DeletingFromTheAccountTakesTheTickAndTheConfirmation)
{
    const struct {
        bool tick;
        const wchar_t* button;
        int result;
        bool alsoFromAccount;
    } cases[] = {{false, L"okButton", 1, false},
                 {true, L"okButton", 1, true},
                 {true, L"cancelButton", 0, false}};
    for (const auto& expected : cases) {
        CDeleteSignPromptDlg dialog(nullptr);
        DriveDialogs([&] { EXPECT_EQ(dialog.DoModal(), expected.result); },
                     [&] {
                         const auto shown = WaitForDialog(L"DeleteSignPromptDlg");
                         if (expected.tick)
                             shown.Click(L"checkBox");
                         ExpectFinished(shown, L"IconLabel", L"delete");
                         shown.Click(expected.button);
                     });
        EXPECT_EQ(dialog.AlsoFromAccount(), expected.alsoFromAccount);
    }
}

TEST_F(Prompts, TheWaitNoticeHasNoCancelAndCanBeEndedFromOutside)
{
    CInfoSignDlg dialog(CInfoSignDlg::Kind::Wait);
    DriveDialogs([&] { EXPECT_EQ(dialog.DoModal(), 1); },
                 [&] {
                     const auto shown = WaitForDialog(L"InfoSignDlg");
                     EXPECT_FALSE(shown.IsVisible(L"cancelButton"));
                     EXPECT_THAT(shown.Text(L"labelMsg"), testing::HasSubstr(L"synchroni"));
                     ExpectFinished(shown, L"InfoPicture", L"wait");
                     dialog.Done(1);
                 });
}

TEST_F(Prompts, AFailedUploadIsTriedAgainWithEnterAndGivenUpWithEscape)
{
    for (const UINT key : {VK_RETURN, VK_ESCAPE}) {
        CInfoSignDlg dialog(CInfoSignDlg::Kind::UploadFailed);
        DriveDialogs([&] { EXPECT_EQ(dialog.DoModal(), key == VK_RETURN); },
                     [&] {
                         const auto shown = WaitForDialog(L"InfoSignDlg");
                         EXPECT_EQ(shown.Text(L"okButton"), L"Try Again");
                         EXPECT_EQ(shown.Text(L"labelMsg"),
                                   Translate(L"IDS_STRING_DLG_UOLOADFAIL"));
                         ExpectFinished(shown, L"InfoPicture", L"upload-failed");
                         shown.PressKey(key);
                     });
    }
}

} // namespace
