/*
 * Runs whole dialogs and checks how they handle focus, keys, nesting, exceptions and quitting.
 * Form supplies an ordinary dialog with another one embedded in it, and most tests show it with
 * DoModal while a script operates it through the driver. The result of DoModal is checked in the
 * first function, and what happens while the dialog is open in the second. A few tests work
 * without a script or with the system's file dialog.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/toolkit/button.h"
#include "platform/toolkit/file_dialog.h"
#include "platform/toolkit/label.h"
#include "tests/platform/toolkit/sample_dialog.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/editor_test.h"

namespace {

using namespace TesselLib;
using test::DriveDialogs;
using test::SampleDialog;
using test::WaitForDialog;

class Form : public SampleDialog {
public:
    // The name is how WaitForDialog finds a form, so two that are open together need different
    // names.
    explicit Form(const std::wstring& name = L"form")
        : SampleDialog(name, R"(
Dialog padding=10 spacing=10
  Edit "first"
  Edit "unseen" hidden
  Label "host"
  ButtonBox
    Button "more" text=More
    Button "ok" text=OK role=ok
    Button "cancel" text=Cancel role=cancel
)")
    {
        // The controls are looked up when the dialog initializes and not in this constructor. The
        // embedded dialog is placed in the label at the same time, and the focus starts on the
        // first field.
        onInitialize = [this] {
            Get<Button>(L"ok").Clicked.Connect([this] { Done(kAccepted); });
            Get<Button>(L"cancel").Clicked.Connect([this] { Done(kCancelled); });
            Get<Button>(L"more").Clicked.Connect([this] { onMore(); });
            m_inner.CreateTabWindowEx(&Get<Label>(L"host"), false);
            SetFocusToCtrl(&Get(L"first"));
        };
    }

    // Has to be set before More is clicked, since calling an empty function throws.
    std::function<void()> onMore;

private:
    // The base class is constructed before this member, so GetName already has its value here.
    SampleDialog m_inner{GetName() + L"Inner", "Dialog\n  CheckBox \"embedded\" text=Tick",
                         kEmbeddedStyle};
};

TEST(ToolkitDialog, TabVisitsWhatCanBeUsedEmbeddedDialogsIncluded)
{
    Form form;
    DriveDialogs(
        [&] { form.DoModal(); },
        [&] {
            const auto shown = WaitForDialog(L"form");
            form.Get(L"more").Enable(false);
            // The hidden field and the disabled More are skipped, and the round closes at first.
            // The fifth Tab then moves on to embedded, which is where the space below ticks the
            // box.
            for (const wchar_t* expected : {L"first", L"embedded", L"ok", L"cancel", L"first"}) {
                EXPECT_EQ(shown.FocusedName(), expected);
                shown.PressKey(VK_TAB);
            }
            shown.PressKey(VK_SPACE);
            EXPECT_TRUE(shown.IsChecked(L"host/embedded"));
            shown.PressKey(VK_TAB, true);
            EXPECT_EQ(shown.FocusedName(), L"first");
            // Hiding the control that has the focus must pass the focus on to the next usable one.
            form.Get(L"first").Show(false);
            EXPECT_EQ(shown.FocusedName(), L"embedded");
        });
}

TEST(ToolkitDialog, EnterClicksTheDefaultButtonUnlessItIsDisabled)
{
    Form form;
    DriveDialogs([&] { EXPECT_EQ(form.DoModal(), Dialog::kAccepted); },
                 [&] {
                     const auto shown = WaitForDialog(L"form");
                     // While OK is disabled, Enter must do nothing at all. The dialog staying open
                     // shows that no other button was clicked in its place.
                     form.Get(L"ok").Enable(false);
                     shown.PressKey(VK_RETURN);
                     ASSERT_TRUE(shown.IsOpen());
                     form.Get(L"ok").Enable(true);
                     shown.PressKey(VK_RETURN);
                 });
}

TEST(ToolkitDialog, EscapeAndTheCloseBoxCancelUnlessTheDialogRefuses)
{
    Form form;
    // While busy is set, the dialog refuses the close box as well as Escape. Clearing it lets the
    // next Escape through.
    form.busy = true;
    DriveDialogs([&] { EXPECT_EQ(form.DoModal(), Dialog::kCancelled); },
                 [&] {
                     const auto shown = WaitForDialog(L"form");
                     shown.Close();
                     shown.PressKey(VK_ESCAPE);
                     EXPECT_TRUE(shown.IsOpen());
                     form.busy = false;
                     shown.PressKey(VK_ESCAPE);
                     EXPECT_FALSE(shown.IsOpen());
                 });
}

TEST(ToolkitDialog, ANestedDialogLocksTheOuterOneAndKeepsItsEnterToItself)
{
    Form outer;
    // The nested dialog runs inside the click handler of the outer one, so that handler does not
    // return until the nested dialog has closed.
    outer.onMore = [] { EXPECT_EQ(Form(L"nested").DoModal(), Dialog::kAccepted); };
    int releases = 0;
    outer.SetEventProcedure([&](BaseGUIObject*, Event* event) {
        // Counts the key releases that reach the outer dialog.
        releases += event->type == EventType::KeyRelease;
        return false;
    });
    DriveDialogs([&] { outer.DoModal(); },
                 [&] {
                     const auto shown = WaitForDialog(L"form");
                     shown.Click(L"more");
                     const auto nested = WaitForDialog(L"nested");
                     EXPECT_FALSE(outer.IsEnabled());
                     // Pressing Enter closes the nested dialog, so the key comes up when the focus
                     // is already back on More. That release must not arrive there.
                     nested.PressKey(VK_RETURN);
                     EXPECT_TRUE(outer.IsEnabled());
                     EXPECT_EQ(shown.FocusedName(), L"more");
                     EXPECT_EQ(releases, 0);
                     // An ordinary key does arrive, so the 0 above is not due to a counter that
                     // fails to count.
                     shown.PressKey(VK_DOWN);
                     EXPECT_EQ(releases, 1);
                 });
}

TEST(ToolkitDialog, AHandlersExceptionComesOutOfDoModal)
{
    Form form;
    form.onMore = [] { throw std::runtime_error("broken"); };
    DriveDialogs([&] { EXPECT_THROW(form.DoModal(), std::runtime_error); },
                 [] { WaitForDialog(L"form").Click(L"more"); });
}

TEST(ToolkitDialog, AQuitEndsItAndIsPassedOn)
{
    Form form;
    // The quit is already waiting when the dialog starts, so its loop ends at once without a
    // script.
    PostQuitMessage(7);
    EXPECT_EQ(form.DoModal(), Dialog::kCancelled);
    MSG message{};
    // The dialog must post the quit again with its code, so that an outer loop sees it too. Taking
    // it out here keeps it from ending the dialogs of later tests.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

TEST(ToolkitDialog, AToolTipAppearsWhereItIsPutWithoutTakingTheFocusAndKeepsTime)
{
    Form form;
    SampleDialog tip(L"tip", "Dialog padding=8\n  Label text=Hint", Dialog::kToolTipStyle);
    tip.SetEventProcedure([&](BaseGUIObject*, Event* event) {
        // Hiding the tip is what ends the wait at the close of the script, so the timer has to
        // arrive under the identifier it was set with.
        if (event->type == EventType::Timer && event->As<TimerEvent>().id == 22)
            tip.Show(false);
        return false;
    });
    DriveDialogs([&] { form.DoModal(); },
                 [&] {
                     const auto shown = WaitForDialog(L"form");
                     // The place is set during initialization, so the tip already has it once
                     // DoModeless returns.
                     tip.onInitialize = [&] { tip.MoveWindow({30, 40}); };
                     ASSERT_TRUE(tip.DoModeless(true));
                     EXPECT_EQ(tip.GetWindowRect().TopLeft(), (Point{30, 40}));
                     EXPECT_EQ(shown.FocusedName(), L"first");
                     // Only 5 pixels would be left for the tip here, so it must be pushed back
                     // until its right edge meets that of the screen.
                     tip.MoveWindow({GetSystemMetrics(SM_CXSCREEN) - 5, 40});
                     EXPECT_EQ(tip.GetWindowRect().right, GetSystemMetrics(SM_CXSCREEN));
                     tip.SetTimer(22, 1);
                     WaitForDialog(L"tip").WaitUntilClosed();
                 });
}

// The system's dialog needs a desktop folder, which comes with the editor's profile.
using ToolkitFileDialog = test::EditorTest;

TEST_F(ToolkitFileDialog, SuggestsTheNameAddsTheExtensionAndCanBeCancelled)
{
    // Appending an empty name leaves a separator at the end, so file names can be added directly.
    const std::wstring folder = (m_folder / L"").wstring();
    const auto save = [&] {
        return FileDialog(nullptr, FileDialogType::Save, L"Save", folder + L"deed.pdf",
                          L"PDF (*.pdf)|*.pdf||");
    };
    // The dialog must suggest deed.pdf without its folder. The answer has no extension, and the
    // result gains .pdf. The empty answer below cancels and gives an empty path.
    DriveDialogs([&] { EXPECT_EQ(save(), folder + L"signed.pdf"); },
                 [&] { EXPECT_EQ(test::AnswerFileDialog(folder + L"signed"), L"deed.pdf"); });
    DriveDialogs([&] { EXPECT_EQ(save(), L""); }, [] { test::AnswerFileDialog({}); });
}

TEST(DialogDriver, AFailedScriptDoesNotLeaveTheTestWaitingInItsDialogs)
{
    Form outer;
    outer.onMore = [] { Form(L"nested").DoModal(); };
    const auto script = [] {
        WaitForDialog(L"form").Click(L"more");
        // The hidden field cannot be clicked, so the script fails while two modal dialogs are
        // open. The driver has to close both, or this test would hang.
        WaitForDialog(L"nested").Click(L"unseen");
    };
    EXPECT_NONFATAL_FAILURE(DriveDialogs([&] { outer.DoModal(); }, script), "unseen is hidden");
}

} // namespace
