/*
 * Lays out small dialogs from text and compares the places of their elements with figures worked
 * out by hand. Expected places are written for the default DPI and pass through Scaled, while
 * PlaceOf reads the real ones in the dialog's client coordinates. The last two tests cover layouts
 * that must not open and the faults the driver finds in an untidy one.
 */
#include <gtest/gtest.h>

#include "platform/toolkit/label.h"
#include "tests/platform/toolkit/sample_dialog.h"
#include "tests/support/dialog_driver.h"

namespace {

using namespace TesselLib;
using test::SampleDialog;

// MulDiv rounds to the nearest whole number: at 120 DPI, 10 becomes 12.5 and then 13.
int Scaled(int measure)
{
    return MulDiv(measure, GetDpiForSystem(), USER_DEFAULT_SCREEN_DPI);
}

// Scales the edges and not the size, so a width may differ by a pixel from its own scaled value.
Rect Scaled(const Rect& rect)
{
    return {Scaled(rect.left), Scaled(rect.top), Scaled(rect.right), Scaled(rect.bottom)};
}

Rect PlaceOf(const SampleDialog& dialog, const std::wstring& name)
{
    return dialog.ScreenToClient(dialog.Get(name).GetWindowRect());
}

constexpr char kRow[] = R"(
Dialog width=400 padding=10
  Row spacing=10 height=40
    Label "fixed" width=60 height=20 align=end
    Label "twice" stretch=2
    Label "once" stretch=1
)";

TEST(ToolkitLayout, SharesSpareRoomByStretchAndClosesUpForHiddenElements)
{
    SampleDialog dialog(L"row", kRow);
    ASSERT_TRUE(dialog.DoModeless(false));
    EXPECT_EQ(dialog.GetClientRect(), Scaled({0, 0, 400, 60}));
    EXPECT_EQ(PlaceOf(dialog, L"fixed"), Scaled({10, 30, 70, 50}));
    // Of 400, the padding takes 20, the two gaps 20 and the fixed label 60. The remaining 300 are
    // shared two to one, so twice gets 200 and once 100.
    EXPECT_EQ(PlaceOf(dialog, L"twice"), Scaled({80, 10, 280, 50}));
    EXPECT_EQ(PlaceOf(dialog, L"once"), Scaled({290, 10, 390, 50}));

    dialog.Get(L"twice").Show(false);
    // The hidden label gives up its gap too: 380 - 60 - 10 leaves 310, from 80 to 390.
    EXPECT_EQ(PlaceOf(dialog, L"once"), Scaled({80, 10, 390, 50}));
}

TEST(ToolkitLayout, RunsFromTheRightWhenMirrored)
{
    SampleDialog dialog(L"row", kRow, Dialog::kRightToLeftStyle);
    ASSERT_TRUE(dialog.DoModeless(false));
    EXPECT_GT(dialog.Get(L"fixed").GetWindowRect().left, dialog.Get(L"once").GetWindowRect().right);
    // Client coordinates count from the right in a mirrored dialog, so the figures match the
    // unmirrored case. Paint coordinates count from the left: 400 - 70 = 330 and 400 - 10 = 390.
    EXPECT_EQ(PlaceOf(dialog, L"fixed"), Scaled({10, 30, 70, 50}));
    EXPECT_EQ(dialog.ClientToPaint(PlaceOf(dialog, L"fixed")), Scaled({330, 30, 390, 50}));
}

TEST(ToolkitLayout, GrowsDownwardsForWrappedText)
{
    SampleDialog dialog(L"wrap", "Dialog width=200\n  Label \"text\" wrap text=Short");
    ASSERT_TRUE(dialog.DoModeless(false));
    // The height with one short word serves as the measure of a line, whatever the font.
    const int line = dialog.GetClientRect().Height();
    dialog.Get(L"text").SetText(
        L"A sentence that is far too long to stand on one line of so narrow a dialog as this.");
    EXPECT_EQ(dialog.GetClientRect().Width(), Scaled(200));
    EXPECT_GE(dialog.GetClientRect().Height(), 3 * line);
}

TEST(ToolkitLayout, AFaultyFileDoesNotOpen)
{
    // In turn: nothing at all, a wrong root, a missing indent, a misspelt element, a misspelt
    // attribute, a width that is no number, a role on a label, and a page outside a stack.
    for (const char* layout :
         {"", "Row", "Dialog\nLabel", "Dialog\n  Lable", "Dialog\n  Label widht=1",
          "Dialog\n  Label width=wide", "Dialog\n  Label role=ok", "Dialog\n  Page"}) {
        EXPECT_FALSE(SampleDialog(L"faulty", layout).DoModeless(false)) << layout;
    }
}

TEST(DialogDriver, FindsWhatIsCutOffOrOverlaps)
{
    SampleDialog dialog(L"untidy", R"(
Dialog
  Label "narrow" text=Unabbreviated width=20
  ChildDialog "small" height=10
    Button "tall"
  Overlay
    Label "below" text=A
    Label "above" text=B
)");
    test::DriveDialogs([&] { dialog.DoModal(); },
                       [] {
                           // The order counts, as whole lists are compared. The button needs more
                           // than the height of 10, so it is reported along with its parent, and
                           // the overlay puts its two labels in the same place.
                           const std::vector<std::wstring> expected = {
                               L"narrow is too small for its content",
                               L"small is too small for its content", L"tall sticks out of small",
                               L"above overlaps below"};
                           EXPECT_EQ(test::WaitForDialog(L"untidy").FindLayoutFaults(), expected);
                       });
}

} // namespace
