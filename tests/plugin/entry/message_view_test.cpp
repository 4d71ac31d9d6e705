// The hidden window's handlers, reached by posting to it as the workers do.

#include "plugin/entry/message_view.h"

#include "commands/cus_tool_tip_dlg.h"
#include "platform/editor/ribbon/ribbon.h"
#include "plugin/app/app.h"
#include "plugin/app/app_messages.h"
#include "plugin/app/signature_hft_call.h"
#include "plugin/base/sign_gallery.h"
#include "plugin/base/win_handles.h"
#include "plugin/entry/exports.h"
#include "tests/support/editor_test.h"
#include "tests/support/forged_posts.h"
#include "tests/support/message_boxes.h"
#include "tests/support/window_driver.h"

#include <functional>

namespace {

class MessageView : public test::EditorTest {
protected:
    MessageView()
    {
        Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
        StartLinkedPlugin(PlugInMain);
    }

    int Preference(const wchar_t* key)
    {
        return Profile().preferences.GetInt(L"VelmorSign", key).value_or(0);
    }

    const editor::RibbonPanel& SwitchAccounts() const
    {
        const editor::RibbonCategory* category =
            editor::FindNamed(m_window.Frame().GetRibbon().Categories(), kSignCategory);
        return *editor::FindNamed(category->panels, "Velmor_Sign_Panel_Switch_Accounts");
    }

    test::ShownFrame m_window;
};

TEST_F(MessageView, ASigningRequestIsAnsweredAlsoWithoutTheComponentOrTheWindow)
{
    const KernelHandle done(CreateEventW(nullptr, false, false, nullptr));
    for (const bool useSignField : {false, true}) {
        SignatureHftCall request{
            .useSignField = useSignField, .result = 7, .doneEvent = done.get()};
        ASSERT_TRUE(PostToMessageWindow(kMsgCallSignatureHft, reinterpret_cast<WPARAM>(&request)));
        ASSERT_TRUE(test::PumpUntil([&] { return WaitForSingleObject(done.get(), 0) == 0; }));
        EXPECT_EQ(request.result, 0);
    }

    SignatureHftCall pending{.result = 7, .doneEvent = done.get()};
    ASSERT_TRUE(PostToMessageWindow(kMsgCallSignatureHft, reinterpret_cast<WPARAM>(&pending)));
    theApp.m_pMessageView.reset();
    EXPECT_EQ(WaitForSingleObject(done.get(), 0), 0u);
    EXPECT_EQ(pending.result, 0);
    EXPECT_FALSE(PostToMessageWindow(kMsgCallSignatureHft, reinterpret_cast<WPARAM>(&pending)));
}

TEST_F(MessageView, ASenderThatStopsWaitingTakesItsRequestBackUnlessItIsTaken)
{
    const KernelHandle done(CreateEventW(nullptr, false, false, nullptr));
    SignatureHftCall request{.result = 7, .doneEvent = done.get()};
    const auto address = reinterpret_cast<WPARAM>(&request);
    ASSERT_TRUE(PostToMessageWindow(kMsgCallSignatureHft, address));
    WithdrawSignatureRequests();
    // Taken back, it is answered as failed, and the window does nothing more with it.
    EXPECT_EQ(WaitForSingleObject(done.get(), 0), 0u);
    EXPECT_EQ(request.result, 0);
    request.result = 7;
    test::PumpMessages();
    EXPECT_EQ(request.result, 7);
    EXPECT_EQ(WaitForSingleObject(done.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Once the window has it, the answer comes from the window, and there is nothing to take back.
    ASSERT_TRUE(PostToMessageWindow(kMsgCallSignatureHft, address));
    test::PumpMessages();
    EXPECT_EQ(WaitForSingleObject(done.get(), 0), 0u);
    EXPECT_EQ(request.result, 0);
    request.result = 7;
    WithdrawSignatureRequests();
    EXPECT_EQ(request.result, 7);
    EXPECT_EQ(WaitForSingleObject(done.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

// Another program posts to the window: numbers that were never handed out, the address of a block
// that was freed, and the key of a genuine post sent as another message or sent twice.
TEST_F(MessageView, AForgedPostChangesNothingAndCrashesNothing)
{
    test::MessageBoxRecorder boxes;
    const HWND window = theApp.m_pMessageView->GetSafeHwnd();
    const HostGallery gallery = GetSignStyleGallery(m_window.Frame().Handle());
    const int cells = HostGalleryGetItemCount(gallery, kSignatureGroup);
    for (const UINT message :
         {kMsgAccountStateChanged, kMsgShowCreateSignTip, kMsgAskSwitchDefaultSign,
          kMsgCallSignatureHft, kMsgUpdateSwitchAccounts, kMsgResumeFirstUse}) {
        for (const LPARAM value : test::ForgedPayloads()) {
            for (const WPARAM first :
                 {WPARAM{kAccountNoSignatures}, WPARAM{kAccountFirstUse},
                  WPARAM{kAccountSignaturesLoaded}, static_cast<WPARAM>(value)})
                ASSERT_TRUE(PostMessageW(window, message, first, value));
        }
    }
    test::PumpMessages();

    ASSERT_TRUE(PostCompanyCount(2));
    MSG genuine{};
    ASSERT_TRUE(PeekMessageW(&genuine, window, kMsgUpdateSwitchAccounts, kMsgUpdateSwitchAccounts,
                             PM_REMOVE));
    for (const UINT other : {kMsgAccountStateChanged, kMsgCallSignatureHft})
        ASSERT_TRUE(PostMessageW(window, other, genuine.wParam, genuine.lParam));
    test::PumpMessages();

    EXPECT_FALSE(SwitchAccounts().visible);
    EXPECT_EQ(Preference(L"IfHadShowRibbonTooltip"), 0);
    EXPECT_EQ(HostGalleryGetItemCount(gallery, kSignatureGroup), cells);
    EXPECT_FALSE(theApp.m_pTipDlg->IsWindowVisible());
    EXPECT_TRUE(boxes.Shown().empty());

    // The genuine post still reaches its own message, once.
    for (int time = 0; time < 2; ++time)
        ASSERT_TRUE(PostMessageW(window, genuine.message, genuine.wParam, genuine.lParam));
    test::PumpMessages();
    EXPECT_TRUE(SwitchAccounts().visible);
}

// Each message in a state where a genuine post of it acts: the plug-in's category in front, a
// welcome waiting for it. A forged post changes nothing there; the genuine one acts, and its key
// sent again once it has been taken changes nothing more.
TEST_F(MessageView, OnlyAGenuinePostActsAndOnlyOnce)
{
    test::MessageBoxRecorder boxes;
    const HWND window = theApp.m_pMessageView->GetSafeHwnd();
    editor::Ribbon& ribbon = m_window.Frame().GetRibbon();
    const KernelHandle done(CreateEventW(nullptr, false, false, nullptr));
    SignatureHftCall request{.result = 7, .doneEvent = done.get()};
    // What is waiting for the window, read as any program on the desktop could read it.
    const auto takeQueued = [&](UINT message) {
        MSG queued{};
        EXPECT_TRUE(PeekMessageW(&queued, window, message, message, PM_REMOVE)) << message;
        return queued;
    };
    const auto showCategory = [&](int number) {
        ASSERT_TRUE(ribbon.Activate(number));
        test::PumpMessages();
    };
    const auto clearTipShown = [&] {
        Profile().preferences.SetInt(L"VelmorSign", L"IfHadShowRibbonTooltip", 0);
    };
    const struct {
        AppMessage message;
        WPARAM wParam;
        std::function<void()> arrange;
        std::function<bool()> acted;
        std::function<void()> undo;
    } rows[] = {
        {kMsgAccountStateChanged, kAccountNoSignatures, [] {},
         [&] { return Preference(L"IfHadShowRibbonTooltip") == 1; }, clearTipShown},
        {kMsgShowCreateSignTip, 0, [&] { showCategory(kRibbonCategoryVelmorSign); },
         [] { return theApp.m_pTipDlg->IsWindowVisible(); }, [] { HideRibbonBalloon(); }},
        {kMsgAskSwitchDefaultSign, 0, [] {}, [&] { return !boxes.TakeTexts().empty(); }, [] {}},
        {kMsgCallSignatureHft, reinterpret_cast<WPARAM>(&request), [] {},
         [&] { return WaitForSingleObject(done.get(), 0) == WAIT_OBJECT_0; }, [] {}},
        {kMsgResumeFirstUse, 0,
         [&] {
             showCategory(ribbon.Categories().front()->number);
             ASSERT_TRUE(PostToMessageWindow(kMsgAccountStateChanged, kAccountFirstUse));
             test::PumpMessages();
             ASSERT_EQ(Preference(L"IfHadShowRibbonTooltip"), 0);
             // Coming to the category posts a resume of its own, which is put aside.
             ASSERT_TRUE(ribbon.Activate(kRibbonCategoryVelmorSign));
             takeQueued(kMsgResumeFirstUse);
         },
         [&] { return Preference(L"IfHadShowRibbonTooltip") == 1; }, clearTipShown},
    };
    std::vector<LPARAM> forged = test::ForgedPayloads();
    forged.push_back(0);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << row.message);
        row.arrange();
        for (const LPARAM value : forged) {
            for (const WPARAM first :
                 {row.wParam, WPARAM{kAccountFirstUse}, static_cast<WPARAM>(value)})
                ASSERT_TRUE(PostMessageW(window, row.message, first, value));
        }
        test::PumpMessages();
        EXPECT_FALSE(row.acted());

        ASSERT_TRUE(PostToMessageWindow(row.message, row.wParam));
        const MSG genuine = takeQueued(row.message);
        ASSERT_TRUE(PostMessageW(window, genuine.message, genuine.wParam, genuine.lParam));
        test::PumpMessages();
        EXPECT_TRUE(row.acted());

        row.undo();
        row.arrange();
        ASSERT_TRUE(PostMessageW(window, genuine.message, genuine.wParam, genuine.lParam));
        test::PumpMessages();
        EXPECT_FALSE(row.acted());
    }
}

TEST_F(MessageView, TheCompanyCountShowsTheSwitchAccountPanelFromTwoCompaniesOn)
{
    EXPECT_FALSE(SwitchAccounts().visible);
    for (const auto& [count, visible] : {std::pair{2, true}, {1, false}, {3, true}}) {
        ASSERT_TRUE(PostCompanyCount(count));
        test::PumpMessages();
        EXPECT_EQ(SwitchAccounts().visible, visible) << count;
    }
}

TEST_F(MessageView, AResultWithoutAListChangesNothingAndAnEmptyAccountOffersToCreate)
{
    ASSERT_TRUE(PostToMessageWindow(kMsgAccountStateChanged, kAccountSignaturesLoaded));
    ASSERT_TRUE(PostToMessageWindow(kMsgAccountStateChanged, kAccountListFailed));
    test::PumpMessages();
    EXPECT_EQ(Preference(L"IfHadShowRibbonTooltip"), 0);

    ASSERT_TRUE(PostToMessageWindow(kMsgAccountStateChanged, kAccountNoSignatures));
    test::PumpMessages();
    EXPECT_EQ(Preference(L"IfHadShowRibbonTooltip"), 1);
    EXPECT_EQ(
        HostGalleryGetItemCount(GetSignStyleGallery(m_window.Frame().Handle()), kSignatureGroup),
        1);
}

} // namespace
