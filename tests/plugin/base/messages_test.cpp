/*
 * Checks message boxes, filled-in formats and posts from worker threads to the registered message
 * window. A recorder stands in for the boxes, supplying answers and keeping what was shown. A post
 * carries a heap value in lParam, so the last test follows who owns it when the window is
 * withdrawn.
 */
#include "platform/mfc/wnd.h"
#include "platform/sdk/language.h"
#include "plugin/app/app_messages.h"
#include "plugin/base/messages.h"
#include "tests/support/editor_test.h"
#include "tests/support/message_boxes.h"

#include <thread>
#include <vector>

namespace {

using Messages = test::EditorTest;

TEST_F(Messages, ABoxShowsTheTranslationUnderTheHostsNameAndGivesTheAnswer)
{
    test::MessageBoxRecorder boxes;
    // One answer serves one box, so the second call below must not get Yes.
    boxes.Answer(IDYES);
    EXPECT_EQ(ShowMessageBoxById(L"IDS_STRING_DELETE", kButtonsYesNo, kIconQuestion), kAnswerYes);
    EXPECT_NE(ShowMessageBoxById(L"IDS_STRING_DELETE", kButtonsYesNo, kIconQuestion), kAnswerYes);
    // Text given directly is neither looked up nor formatted, even when it looks like a key with
    // placeholders.
    ShowMessageBoxText(L"IDS_STRING_DELETE 100%s", kButtonsOk, kIconWarning, nullptr, L"Own");

    const auto& shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, L"Delete");
    EXPECT_THAT(shown[0].caption, testing::StartsWith(L"Velmor"));
    EXPECT_EQ(shown[2].text, L"IDS_STRING_DELETE 100%s");
    EXPECT_EQ(shown[2].caption, L"Own");
}

TEST_F(Messages, FormatsAreFilled)
{
    // The second key is translated as well before it fills the format.
    EXPECT_EQ(FormatTranslatedText(L"IDS_STR_UNDOMOVE", L"IDS_STAMP_SUBJECT"), L"Move Signature");
    EXPECT_EQ(FormatTranslatedText(L"IDS_STRING_EDIT", L"IDS_STAMP_SUBJECT"), L"Edit");
    EXPECT_EQ(FormatTranslatedText(L"IDS_ABSENT", L"IDS_STAMP_SUBJECT"), L"");
    EXPECT_THAT(UnknownErrorText(503), testing::HasSubstr(L"503"));

    HostWideStringGuard text;
    HostLangFormat(text.put(), HostWideStringGuard(Translate(L"IDS_STR_TOTAL")).get(), 2, 17);
    EXPECT_EQ(text.str(), L"Page 2 of 17");
}

TEST_F(Messages, AWorkerReachesTheMessageWindowOnlyWhileThereIsOne)
{
    EXPECT_FALSE(PostCompanyCount(1));
    CView window;
    ASSERT_TRUE(window.Create(L"", 0, {}, nullptr));
    SetAppMessageWindow(window.GetSafeHwnd());
    // The join makes certain that the post is queued before the window is withdrawn.
    std::thread([] { EXPECT_TRUE(PostCompanyCount(2)); }).join();
    const std::vector<AppPost> withdrawn = WithdrawAppMessageWindow();
    EXPECT_FALSE(PostCompanyCount(3));

    // The window is left what it had not taken.
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_EQ(withdrawn[0].message, kMsgUpdateSwitchAccounts);
    // Withdrawing hands the values over to the caller, who must free them.
    EXPECT_EQ(*std::unique_ptr<int>(reinterpret_cast<int*>(withdrawn[0].lParam)), 2);
    MSG message{};
    const auto take = [&] {
        return PeekMessageW(&message, nullptr, kMsgUpdateSwitchAccounts, kMsgUpdateSwitchAccounts,
                            PM_REMOVE);
    };
    ASSERT_TRUE(take());
    EXPECT_EQ(message.hwnd, window.GetSafeHwnd());
    // The window message is still in the queue, but its value already has another owner; taking it
    // again must be refused, or it would be freed twice.
    EXPECT_FALSE(TakeAppPost(message.message, message.lParam));
    EXPECT_FALSE(take());
}

} // namespace
