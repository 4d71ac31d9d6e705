/*
 * Opens one dialog with the toolkit's controls and uses it as a person would, with clicks, typing
 * and key presses, once left to right and once mirrored. Each test passes a script to Drive, which
 * runs the dialog and hands the script its driver once the dialog is there. Scripts connect
 * handlers that write to local variables and compare these, or the pixels of a captured window,
 * with what is expected.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/toolkit/button.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/draw_element.h"
#include "platform/toolkit/edit.h"
#include "platform/toolkit/list_box.h"
#include "platform/toolkit/rich_edit.h"
#include "platform/toolkit/scroll_bar.h"
#include "tests/platform/toolkit/sample_dialog.h"
#include "tests/support/dialog_driver.h"

namespace {

using namespace TesselLib;
using test::ShownDialog;

constexpr COLORREF kRed = RGB(255, 0, 0);

// Indentation makes the tree. The first page of the stack is empty and the second holds a label,
// so that label's visibility tells which page is shown.
constexpr char kLayout[] = R"(
Dialog title=Controls width=480 padding=20 spacing=12
  Row spacing=12
    Edit "name" placeholder=Name stretch=1
    ComboBox "fonts" stretch=1
  CheckBox "check" text=Remember
  Row spacing=12 height=80
    DrawElement "ink" stretch=1
    StackedDialog "stack" stretch=1
      Page
      Page
        Label "second" text=Second
    ScrollBar "bar"
  ListBox "list" height=90
  RichEdit "details" height=60
  ButtonBox
    Button "ok" text=OK role=ok
    Button "cancel" text=Cancel role=cancel
)";

// Every case runs left to right and mirrored.
class ToolkitControls : public testing::TestWithParam<bool> {
protected:
    // The first function blocks in the modal loop, so the script is a second one, which starts by
    // waiting for the dialog to appear.
    void Drive(const std::function<void(const ShownDialog&)>& script)
    {
        test::DriveDialogs([this] { m_dialog.DoModal(); },
                           [&] { script(test::WaitForDialog(L"controls")); });
    }

    // Both runs share the layout and differ in the style alone, so a script that handles pixels
    // has to allow for the mirrored case itself.
    test::SampleDialog m_dialog{L"controls", kLayout,
                                GetParam() ? Dialog::kRightToLeftStyle : Dialog::kTopLevelStyle};
};

INSTANTIATE_TEST_SUITE_P(, ToolkitControls, testing::Bool(),
                         [](const auto& run) { return run.param ? "RightToLeft" : "LeftToRight"; });

TEST_P(ToolkitControls, ReportWhatTheUserDoes)
{
    Drive([](const ShownDialog& shown) {
        std::wstring typed;
        shown.Get<Edit>(L"name").TextChanged.Connect(
            [&](const std::wstring& text) { typed = text; });
        shown.Type(L"name", L"Zo\u00EB Adler");
        EXPECT_EQ(typed, L"Zo\u00EB Adler");

        // The start value is no real state, so a signal that does not come is not mistaken for
        // one.
        int state = -1;
        shown.Get<CheckBox>(L"check").StateChanged.Connect([&](int now) { state = now; });
        shown.Click(L"check");
        EXPECT_EQ(state, CheckBox::kChecked);

        auto& list = shown.Get<ListBox>(L"list");
        list.SetFullRowSelect(true);
        list.SetColumnsCount(2);
        list.SetColumnName(0, L"Type");
        list.AddRow({L"Script", L"Run"});
        list.AddRow({L"Link", L"Open"});
        // Row 0 is selected before the handler is connected. The click on Link is therefore a real
        // change, and the text in details can come from that click alone.
        list.SelectRow(0);
        list.SelectionChanged.Connect(
            [&](int row) { shown.Find(L"details").SetText(list.GetCellText(row, 1)); });
        shown.Choose(L"list", L"Link");
        EXPECT_EQ(shown.Text(L"details"), L"Open");

        shown.Get<ScrollBar>(L"bar").SetRange(0, 3);
        shown.Get<ComboBox>(L"fonts").AddItem(L"Plain");
        shown.Get<ComboBox>(L"fonts").SelectItem(L"Plain");
        shown.ExpectTidy();
        shown.SaveScreenshot(GetParam() ? L"controls-mirrored" : L"controls");
    });
}

TEST_P(ToolkitControls, AComboBoxTakesAChosenOrTypedRowAndNothingElse)
{
    Drive([](const ShownDialog& shown) {
        auto& box = shown.Get<ComboBox>(L"fonts");
        box.SetEditable(true);
        for (const wchar_t* text : {L"Plain", L"Script", L"Brush"})
            box.AddItem(text);
        std::vector<int> chosen;
        box.SelectionChanged.Connect([&](int index) { chosen.push_back(index); });

        // The rows count from 0, so this reports 1. The typed brush finds Brush despite its small
        // letter, reports 2 and takes on the row's spelling.
        shown.Choose(L"fonts", L"Script");
        shown.Type(L"fonts", L"brush");
        shown.PressKey(VK_RETURN);
        // Text without a matching row reports nothing when the focus leaves, and the box goes back
        // to Brush.
        shown.Type(L"fonts", L"No such row");
        shown.PressKey(VK_TAB);
        EXPECT_EQ(chosen, (std::vector{1, 2}));
        EXPECT_EQ(shown.Text(L"fonts"), L"Brush");
        EXPECT_EQ(shown.FocusedName(), L"check");
    });
}

TEST_P(ToolkitControls, AScrollBarStaysInItsRange)
{
    Drive([](const ShownDialog& shown) {
        auto& bar = shown.Get<ScrollBar>(L"bar");
        std::vector<int> values;
        bar.ValueChanged.Connect([&](int value) { values.push_back(value); });
        // From 0, a line up changes nothing. The first page down gives 4, and the second would
        // give 8 but stops at 5. Of the line down at the end and the setting of the present value,
        // one reports 5 again. The shorter range then pulls 5 down to 2 and reports that too.
        bar.SetRange(0, 5);
        bar.SetPageStep(4);
        for (const int request : {SB_LINEUP, SB_PAGEDOWN, SB_PAGEDOWN, SB_LINEDOWN})
            shown.Scroll(L"bar", request);
        bar.SetValue(bar.GetValue());
        bar.SetRange(0, 2);
        EXPECT_EQ(values, (std::vector{4, 5, 5, 2}));
    });
}

TEST_P(ToolkitControls, RichTextIsFormattedAtThePositionsOfItsText)
{
    Drive([](const ShownDialog& shown) {
        auto& details = shown.Get<RichEdit>(L"details");
        details.SetText(L"\rone\rtwo\r");
        // The breaks at both ends must survive as single characters, because the positions below
        // count them: 0 and 4 are breaks, and 5 to 8 covers the word two.
        ASSERT_EQ(details.GetText(), L"\rone\rtwo\r");
        const int size = details.GetSelectionCharFormat().size;
        details.SetSel(5, 8);
        details.SetSelectionCharFormat({size + 3, true});
        // The last letter alone is asked for. If a break counted as two characters, the bold would
        // have landed further left and this letter would be plain.
        details.SetSel(7, 8);
        EXPECT_TRUE(details.GetSelectionCharFormat().bold);
        details.SetSel(0, -1);
        details.SetSelectionCharFormat({size + 3, true});
        // The new text looks like RTF source but must stay literal, and it must not inherit the
        // large bold format given to the old text.
        details.SetText(L"{\\rtf1 plain}");
        EXPECT_EQ(details.GetText(), L"{\\rtf1 plain}");
        EXPECT_EQ(details.GetSelectionCharFormat().size, size);
    });
}

TEST_P(ToolkitControls, AStackPaintsWhereItsPageWasClicked)
{
    Drive([](const ShownDialog& shown) {
        Rect mark;
        shown.Find(L"stack").SetEventProcedure([&mark](BaseGUIObject* sender, Event* event) {
            if (event->type == EventType::MousePress) {
                const Point point = event->As<MouseEvent>().Position();
                // A rectangle without extent, deflated by -5, grows to 10 by 10 around the click,
                // hence the 100 red pixels counted below.
                mark = Rect{point.x, point.y, point.x, point.y}.Deflated(-5, -5);
                sender->Update();
            } else if (event->type == EventType::Paint) {
                sender->Update(); // must not come back here
                // The mark is in client coordinates, which run from the right in a mirrored
                // window, while the drawing needs paint coordinates.
                const RECT area = sender->ClientToPaint(mark).ToRECT();
                SetDCBrushColor(event->As<PaintEvent>().dc, kRed);
                FillRect(event->As<PaintEvent>().dc, &area,
                         static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
            }
            return false;
        });
        shown.ClickAt(L"stack", {20, 40});
        const test::WindowPicture picture = shown.Capture(L"stack");
        // The column comes from the real cursor, since a mirrored window puts the click on its
        // other side and the picture is not mirrored.
        const int x =
            BaseGUIObject::GetCursorPosition().x - shown.Find(L"stack").GetWindowRect().left;
        EXPECT_EQ(picture.At(x, 40), kRed);
        EXPECT_EQ(picture.Count(kRed), 100);

        // The procedure refers to a local variable, so it is removed before the script ends and
        // the dialog closes.
        shown.Find(L"stack").SetEventProcedure(nullptr);
        EXPECT_FALSE(shown.IsVisible(L"second"));
        shown.Get<StackedDialog>(L"stack").SetCurrentPage(1);
        EXPECT_TRUE(shown.IsVisible(L"second"));
    });
}

// Each page is painted as it appears, so two pages of a stack are never on the screen together.
TEST_P(ToolkitControls, AStackLetsGoOfItsPageBeforeItShowsTheNext)
{
    Drive([](const ShownDialog& shown) {
        auto& stack = shown.Get<StackedDialog>(L"stack");
        const HWND first = stack.GetPage(0)->GetPlatformWindow();
        // Without a visible first page at the start, the check below would prove nothing.
        ASSERT_TRUE(IsWindowVisible(first));
        // Left empty until the second page gets its Show event. An event that does not come
        // therefore fails the comparison as well.
        std::optional<bool> firstVisibleThen;
        stack.GetPage(1)->SetEventProcedure([&](BaseGUIObject*, Event* event) {
            if (event->type == EventType::Show)
                firstVisibleThen = IsWindowVisible(first) != FALSE;
            return false;
        });
        stack.SetCurrentPage(1);
        stack.GetPage(1)->SetEventProcedure(nullptr);
        EXPECT_EQ(firstVisibleThen, false);
        EXPECT_TRUE(shown.IsVisible(L"second"));
    });
}

TEST_P(ToolkitControls, InkFollowsThePointerUntilTheButtonIsReleased)
{
    Drive([](const ShownDialog& shown) {
        auto& ink = shown.Get<DrawElement>(L"ink");
        ink.SetLineColor(kRed);
        const HWND window = ink.GetPlatformWindow();
        // The messages go straight to the window, without moving the real pointer. The stroke runs
        // from 10 to 60 at height 20, so column 35 lies in its middle. In a mirrored window that
        // column counts from the right edge of the picture.
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
        SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 20));
        const test::WindowPicture picture = shown.Capture(L"ink");
        EXPECT_EQ(picture.At(ink.IsMirrored() ? picture.width - 35 : 35, 20), kRed);
        SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(60, 20));
        // Letting go of the button takes the stroke off again.
        EXPECT_EQ(shown.Capture(L"ink").Count(kRed), 0);
    });
}

} // namespace
