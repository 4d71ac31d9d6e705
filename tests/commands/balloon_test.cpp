/*
 * Tries the tip balloon as a real window, then the line breaking of its text control without one.
 * The window tests share the dialog that theApp holds, so each of them starts the plug-in before
 * using it. Show places the balloon, sets a text, has it painted and returns a picture of the text
 * control, which the tests compare or search for white pixels.
 */
#include "commands/cus_tool_tip_dlg.h"
#include "plugin/app/app.h"
#include "plugin/base/dpi.h"
#include "plugin/base/messages.h"
#include "plugin/entry/exports.h"
#include "resources/resource.h"
#include "tests/support/editor_test.h"
#include "tests/support/window_picture.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class Balloon : public test::EditorTest {
protected:
    // Looked up on each call, because a restart of the plug-in replaces the dialog.
    static CusToolTipDlg& Tip() { return *theApp.m_pTipDlg; }
    static HWND Control(int id) { return GetDlgItem(Tip().GetSafeHwnd(), id); }

    static test::WindowPicture Show(const std::wstring& text, bool singleLine,
                                    int fontSize = CPNGStatic::kKeepFontSize)
    {
        RECT rect = Tip().GetWindowRect();
        // Moves the rectangle to 100, 100 on the screen and keeps its size.
        OffsetRect(&rect, 100 - rect.left, 100 - rect.top);
        Tip().MoveWindow(rect);
        Tip().SetBalloonShape(Tip().GetClientRect().right / 2);
        Tip().SetTipText(text, singleLine, fontSize);
        Tip().ShowWindow(SW_SHOW);
        // Paints the window and its controls now; otherwise the capture could still show the
        // previous text.
        RedrawWindow(Tip().GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return test::CaptureWindow(Control(IDC_BALLOON_TEXT));
    }

    // In screen coordinates, like the balloon's own GetWindowRect, so the two can be compared.
    static RECT RectOf(int id)
    {
        RECT rect{};
        GetWindowRect(Control(id), &rect);
        return rect;
    }
};

TEST_F(Balloon, ShowsEachTextInPlaceOfTheLastUntilItsCloseMarkIsClicked)
{
    StartLinkedPlugin(PlugInMain);
    EXPECT_FALSE(Tip().IsWindowVisible());

    const auto standard = Show(L"Choose a Signature Style for self-signing", false);
    test::SaveScreenshot(Tip().GetSafeHwnd(), L"balloon");
    EXPECT_GT(standard.Count(kWhite, 100), 100);
    EXPECT_GT(test::CaptureWindow(Control(IDC_BALLOON_CLOSE)).Count(kWhite, 100), 10);

    EXPECT_NE(Show(L"Another text", false), standard);
    // An empty text must give the very picture of the first call, so it stands for the standard
    // text.
    EXPECT_EQ(Show(L"", false), standard);

    const int small = Show(L"Sign", true, 8).Count(kWhite, 100);
    // If size 8 gave 40 white pixels, size 14 would need more than 60.
    EXPECT_GT(Show(L"Sign", true, 14).Count(kWhite, 100), small * 3 / 2);

    // A press on the text must not close the balloon; only the close mark does.
    SendMessageW(Control(IDC_BALLOON_TEXT), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_TRUE(Tip().IsWindowVisible());
    // A real press reaches the control only if it answers the hit test as client area. The message
    // sent next skips that test, so it is checked by itself.
    EXPECT_EQ(SendMessageW(Control(IDC_BALLOON_CLOSE), WM_NCHITTEST, 0, 0), HTCLIENT);
    SendMessageW(Control(IDC_BALLOON_CLOSE), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_FALSE(Tip().IsWindowVisible());
}

TEST_F(Balloon, GivesItsTextTheHeightThatItGains)
{
    StartLinkedPlugin(PlugInMain);
    RECT rect = Tip().GetWindowRect();
    rect.bottom += ScaleForDpi(8);
    Tip().MoveWindow(rect);
    Show(Translate(L"IDS_STRING_TOOLTIP_DES"), false);
    test::SaveScreenshot(Tip().GetSafeHwnd(), L"balloon-apply-all");

    // The text has to end about 3 units above the balloon's lower edge. Had it kept its old
    // height, the gap would have grown by the 8 units added above.
    EXPECT_NEAR(Tip().GetWindowRect().bottom - RectOf(IDC_BALLOON_TEXT).bottom, ScaleForDpi(3), 2);
}

TEST_F(Balloon, HasItsArrowAtTheOffsetFromTheRightAndRoundCorners)
{
    StartLinkedPlugin(PlugInMain);
    // Set twice on purpose: the arrow must move to 40 from the right and leave nothing behind at
    // 100.
    Tip().SetBalloonShape(100);
    Tip().SetBalloonShape(40);

    // GetWindowRgn copies into a region that already exists, so an empty one is made for it.
    const GdiObject<HRGN> shape(CreateRectRgn(0, 0, 0, 0));
    ASSERT_EQ(GetWindowRgn(Tip().GetSafeHwnd(), shape.get()), COMPLEXREGION);
    // The region counts from the window's corner and the points below from the client area's,
    // which lies inside the border.
    OffsetRgn(shape.get(), -GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER));
    const int width = Tip().GetClientRect().right;
    const int bodyTop = ScaleForDpi(8);
    EXPECT_TRUE(PtInRegion(shape.get(), width - 40, 2));
    // Just above the body there is only the arrow, so 100 from the right is outside; one pixel
    // lower it is inside.
    EXPECT_FALSE(PtInRegion(shape.get(), width - 100, bodyTop - 1));
    EXPECT_TRUE(PtInRegion(shape.get(), width - 100, bodyTop));
    // The body's outermost corner pixel is cut off by the rounding.
    EXPECT_FALSE(PtInRegion(shape.get(), 0, bodyTop));
}

TEST_F(Balloon, HasItsCloseMarkAtTheLeftInARightToLeftHost)
{
    // Set before the start, so that the balloon is created in a right-to-left host.
    Editor().options.rightToLeft = true;
    StartLinkedPlugin(PlugInMain);
    Show(Translate(L"IDS_STRING_CREATE_VELMOR_SIGN"), true);
    test::SaveScreenshot(Tip().GetSafeHwnd(), L"balloon-right-to-left");

    // Screen coordinates are not mirrored, so left here means left on the screen.
    EXPECT_LT(RectOf(IDC_BALLOON_CLOSE).right, RectOf(IDC_BALLOON_TEXT).left);
    EXPECT_LT(RectOf(IDC_BALLOON_TEXT).right, Tip().GetWindowRect().right);
}

TEST_F(Balloon, GoesWithThePluginAndComesBackWithIt)
{
    // The second round shows that a new balloon works after the first was destroyed.
    for (int run = 0; run < 2; ++run) {
        StartLinkedPlugin(PlugInMain);
        Show(L"Sign here", true);
        // The handle is kept, since the dialog itself cannot be asked after the restart.
        const HWND window = Tip().GetSafeHwnd();
        EXPECT_GT(test::CaptureWindow(Control(IDC_BALLOON_CLOSE)).Count(kWhite, 100), 10);
        RestartEditor();
        EXPECT_FALSE(IsWindow(window));
    }
}

TEST(PictureControl, WrapsAtBlanksAndWithinWordsThatHaveNone)
{
    // Each character counts as 1 wide. At 10, "sign it here" would need 12, so the line ends
    // before "here" and the blank at the break is dropped. At 4, "sign" fills its line and the
    // blank opens the next one. Chinese characters are split where the line is full, and a width
    // of 0 still puts one character on each line.
    const struct {
        std::wstring text;
        int width;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"sign it", 7, {L"sign it"}},
        {L"sign it here now", 10, {L"sign it", L"here now"}},
        {L"sign here", 4, {L"sign", L" her", L"e"}},
        {L"signature", 4, {L"sign", L"atur", L"e"}},
        {L"a \u7B7E\u540D\u6837\u5F0F", 4, {L"a \u7B7E\u540D", L"\u6837\u5F0F"}},
        {L"ab", 0, {L"a", L"b"}},
    };
    for (const auto& [text, width, lines] : cases)
        EXPECT_EQ(CPNGStatic::WrapTextLines(text, width, [](wchar_t) { return 1; }), lines);

    // Each of the text's own lines is wrapped too, unless the format breaks the words itself.
    const auto one = [](wchar_t) { return 1; };
    EXPECT_EQ(CPNGStatic::TextLines(L"sign it\nhere now", DT_SINGLELINE, 4, one),
              (std::vector<std::wstring>{L"sign", L" it", L"here", L" now"}));
    EXPECT_EQ(CPNGStatic::TextLines(L"sign it\nhere now", DT_WORDBREAK, 4, one),
              (std::vector<std::wstring>{L"sign it", L"here now"}));
    // Twelve wide in a width of 4, yet left whole, because the text has no line break of its own.
    EXPECT_EQ(CPNGStatic::TextLines(L"sign it here", DT_WORDBREAK, 4, one),
              std::vector<std::wstring>{L"sign it here"});
}

} // namespace
