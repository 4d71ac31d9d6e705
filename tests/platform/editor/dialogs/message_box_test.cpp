/*
 * Shows real message boxes and answers them from a script. ShowMessage does not return until a
 * button is chosen, so DriveDialogs runs it together with a second function that finds the box,
 * checks its place and presses the button.
 */
#include "platform/editor/dialogs/message_box.h"
#include "tests/support/dialog_script.h"
#include "tests/support/editor_test.h"
#include "tests/support/window_driver.h"

namespace {

using MessageBoxes = test::EditorTest;

HWND WaitForBox()
{
    HWND box = nullptr;
    test::WaitUntil(
        [&] {
            for (const HWND window : test::GetVisibleWindows()) {
                wchar_t name[16]{};
                GetClassNameW(window, name, 16);
                // The class name that Windows gives its dialogs, message boxes included.
                if (std::wstring_view(name) == L"#32770")
                    box = window;
            }
            return box != nullptr;
        },
        "a message box");
    test::Settle();
    return box;
}

POINT MiddleOf(HWND window)
{
    // The halves are whole numbers and may each round by a pixel, which is why the test allows a
    // difference of 2.
    RECT rect{};
    GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TEST_F(MessageBoxes, EachStandsOverTheMiddleOfItsWindowAndGivesThePressedButton)
{
    const test::ShownFrame window;
    const POINT middle = MiddleOf(window.Frame().Hwnd());
    for (const int pressed : {IDYES, IDNO, IDCANCEL}) {
        int answer = 0;
        test::DriveDialogs(
            [&] {
                answer = editor::ShowMessage({L"Do you want to save your changes?",
                                              kHostButtonsYesNoCancel, kHostIconQuestion});
            },
            [&] {
                const HWND box = WaitForBox();
                EXPECT_EQ(GetWindow(box, GW_OWNER), window.Frame().Hwnd());
                const POINT shown = MiddleOf(box);
                EXPECT_NEAR(shown.x, middle.x, 2) << pressed;
                EXPECT_NEAR(shown.y, middle.y, 2) << pressed;
                // Acts as a click on the button with this id. It is posted, so the script does not
                // wait while the box closes.
                PostMessageW(box, WM_COMMAND, pressed, 0);
            });
        EXPECT_EQ(answer, pressed);
    }
}

} // namespace
