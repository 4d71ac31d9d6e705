// The welcome of a user who has never used the plug-in, without a service.

#include "plugin/app/app.h"
#include "plugin/entry/exports.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/editor_test.h"
#include "tests/support/window_driver.h"

namespace {

class FirstUse : public test::EditorTest {
protected:
    int Preference(const std::wstring& section, const std::wstring& key)
    {
        return Profile().preferences.GetInt(section, key).value_or(0);
    }

    test::ShownFrame m_window;
};

TEST_F(FirstUse, ANotNowIsRememberedAndTheWelcomeComesOnce)
{
    StartLinkedPlugin(PlugInMain);
    bool result = false;
    test::DriveDialogs([&] { result = theApp.RunFirstUseFlow(); },
                       [] { test::WaitForDialog(L"VelmorSignWelcomeDlg").Click(L"CancalButton"); });
    EXPECT_TRUE(result);
    EXPECT_EQ(Preference(L"VelmorSign", L"IfUsedVelmorSign"), 1);
    EXPECT_EQ(Preference(L"VelmorSign\\SupportLang", L"en-US"), 1);

    // No dialog may open now: DriveDialogs would be needed to end it.
    EXPECT_TRUE(theApp.RunFirstUseFlow());
}

TEST_F(FirstUse, ASignUpLeavesTheUserNew)
{
    StartLinkedPlugin(PlugInMain);
    bool result = true;
    test::DriveDialogs([&] { result = theApp.RunFirstUseFlow(); },
                       [] {
                           test::WaitForDialog(L"VelmorSignWelcomeDlg").Click(L"SignUpButton");
                           test::Settle();
                       });
    EXPECT_FALSE(result);
    EXPECT_EQ(Preference(L"VelmorSign", L"IfUsedVelmorSign"), 0);
}

} // namespace
