// The hidden window's handlers, reached by posting to it as the workers do.

#include "plugin/entry/message_view.h"

#include "platform/editor/ribbon/ribbon.h"
#include "plugin/app/app.h"
#include "plugin/app/app_messages.h"
#include "plugin/app/signature_hft_call.h"
#include "plugin/base/sign_gallery.h"
#include "plugin/base/win_handles.h"
#include "plugin/entry/exports.h"
#include "tests/support/editor_test.h"
#include "tests/support/window_driver.h"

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
