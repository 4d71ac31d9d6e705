/*
 * Drives the progress window through its public calls and judges it by what Windows reports and by
 * the pixels drawn. While the window stands its owner is disabled, and its end must restore the
 * state that the owner had before.
 */
#include "platform/sdk/progress.h"
#include "tests/support/editor_test.h"
#include "tests/support/window_driver.h"

#include <commctrl.h>

namespace {

using Progress = test::EditorTest;

HWND ShownProgressWindow()
{
    HWND found = nullptr;
    // Looks only at windows of the calling thread, so the progress window must be made on the
    // test's thread. The result stays null if none is visible.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) {
            wchar_t name[64]{};
            GetClassNameW(window, name, 64);
            if (IsWindowVisible(window) && std::wstring_view(name) == L"VelmorEditorProgress")
                *reinterpret_cast<HWND*>(result) = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The pixels of the bar that are filled.
int FilledPixels(HWND window)
{
    // Counts pixels near the bar's colour rather than of exactly that colour, as blended edges may
    // differ slightly.
    const test::WindowPicture picture = test::CaptureWindow(window);
    return picture.Count(RGB(0x98, 0x2E, 0x91), 40);
}

TEST_F(Progress, ShowsItsTextAndPositionOverItsOwnerWhichWaits)
{
    const test::ShownFrame frame;
    const HWND owner = frame.Frame().Hwnd();
    {
        // The inner scope ends the guard, and with it the window, before the checks on the owner
        // that follow.
        const HostProgressGuard progress(HostProgressCreate(owner, 0));
        const HWND window = ShownProgressWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(IsWindowEnabled(owner));
        EXPECT_EQ(GetWindow(window, GW_OWNER), owner);

        HostProgressSetRange(progress.get(), 0, 100);
        HostProgressSetText(progress.get(), L"Signing the document\u2026");
        EXPECT_EQ(FilledPixels(window), 0);
        HostProgressSetPos(progress.get(), 25);
        const int quarter = FilledPixels(window);
        EXPECT_GT(quarter, 0);
        EXPECT_EQ(SendMessageW(window, PBM_GETPOS, 0, 0), 25) << "read as a progress bar's";
        HostProgressSetPos(progress.get(), 100);
        test::SaveScreenshot(window, L"progress");
        // Position 25 of 100 fills a quarter, so 100 must fill four times as much. If the quarter
        // were 50 pixels, 175 to 225 would pass.
        EXPECT_NEAR(FilledPixels(window), quarter * 4, quarter / 2.0);
        // Beyond the range of 0 to 100, so the bar must stay as full as at 100.
        HostProgressSetPos(progress.get(), 250);
        EXPECT_NEAR(FilledPixels(window), quarter * 4, quarter / 2.0) << "the bar leaves its track";
    }
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));

    // An owner that someone else disabled stays disabled.
    EnableWindow(owner, FALSE);
    // Creates the window and ends it at once. Enabling the owner regardless at the end would fail
    // the next check.
    HostProgressGuard(HostProgressCreate(owner, 0)).reset();
    EXPECT_FALSE(IsWindowEnabled(owner));
    EnableWindow(owner, TRUE);
}

} // namespace
