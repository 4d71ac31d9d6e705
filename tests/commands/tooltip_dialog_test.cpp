#include "commands/tooltip_dialog.h"
#include "plugin/base/messages.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/editor_test.h"

namespace {

using TesselLib::Point;

class Tooltip : public test::EditorTest {
protected:
    Tooltip() { EXPECT_TRUE(m_tip.DoModeless(true)); }

    test::ShownDialog Shown() const { return test::ShownDialog(m_tip.GetHandle()); }
    Point Corner() const { return m_tip.GetWindowRect().TopLeft(); }

    void Inspect(const std::wstring& screenshot) const
    {
        test::PumpMessages();
        EXPECT_THAT(Shown().FindLayoutFaults(), testing::IsEmpty());
        test::SaveScreenshot(m_tip.GetHandle(), screenshot);
    }

    CTooltipDialog m_tip{Translate(L"IDS_MANAGE_UPLOAD_SIGN_TITLE"),
                         Translate(L"IDS_MANAGE_UPLOAD_SIGN_DESCRIPTIONID"),
                         {100, 50},
                         nullptr};
};

TEST_F(Tooltip, FollowsThePointerWhenItsTextsChangeAndFitsThem)
{
    Inspect(L"tooltip");
    EXPECT_EQ(Corner(), (Point{115, 65}));
    EXPECT_NE(GetActiveWindow(), m_tip.GetHandle());
    const TesselLib::Size large = m_tip.GetWindowRect().GetSize();

    m_tip.UpdateTip({200, 80}, CTooltipDialog::kKeepText, L"Other");
    EXPECT_EQ(Shown().Text(L"titleLable"), Translate(L"IDS_MANAGE_UPLOAD_SIGN_TITLE"));
    EXPECT_EQ(Shown().Text(L"descriptionLabel"), L"Other");
    EXPECT_EQ(Corner(), (Point{215, 95}));

    m_tip.UpdateTip({300, 80}, CTooltipDialog::kKeepText, L"Other");
    EXPECT_EQ(Corner(), (Point{215, 95}));

    m_tip.UpdateTip({300, 80}, L"", Translate(L"IDS_STRING_DELETE"));
    Inspect(L"tooltip-short");
    EXPECT_FALSE(Shown().IsVisible(L"titleLable"));
    EXPECT_LT(m_tip.GetWindowRect().Width(), large.width / 2);
    EXPECT_LT(m_tip.GetWindowRect().Height(), large.height / 2);
}

TEST_F(Tooltip, HidesSoonAfterThePointerLeavesAndLateWhenItComesBack)
{
    m_tip.StartShortHide();
    ASSERT_TRUE(test::PumpUntil([&] { return !Shown().IsOpen(); }));
    EXPECT_TRUE(m_tip.IsShortHideStarted());

    m_tip.StartShortHide();
    const ULONGLONG start = GetTickCount64();
    m_tip.UpdateTip({10, 10}, CTooltipDialog::kKeepText, CTooltipDialog::kKeepText);
    EXPECT_TRUE(Shown().IsOpen());
    EXPECT_FALSE(m_tip.IsShortHideStarted());
    EXPECT_EQ(Corner(), (Point{25, 25}));

    ASSERT_TRUE(test::PumpUntil([&] { return !Shown().IsOpen(); }));
    EXPECT_GT(GetTickCount64() - start, 4000u);
}

} // namespace
