#include "plugin/base/skin.h"

#include "platform/editor/skin/skin.h"
#include "tests/support/editor_test.h"

namespace {

using HostLook = test::EditorTest;

TEST_F(HostLook, ColorsComeFromTheHostsSkinAndAreOpaque)
{
    auto& colors = editor::The<editor::Skin>().colors;
    colors.at(L"Hover_accent_color") = 0x80112233;
    colors.at(L"Hover_button_border") = 0x445566;
    EXPECT_EQ(GetSkinColor(SkinRole::HoverBorder, true).value, 0x112233u);
    EXPECT_EQ(GetSkinColor(SkinRole::HoverBorder, false).value, 0x445566u);

    // Black is what a name that the skin lacks would give.
    for (int role = 0; role <= 11; ++role) {
        for (const bool accent : {false, true})
            EXPECT_EQ(GetSkinColor(SkinRole(role), accent).value == 0, role == 11) << role;
    }
}

TEST_F(HostLook, ColorsAreTheSystemsInHighContrast)
{
    editor::The<editor::Skin>().forceHighContrast = true;
    for (const bool accent : {false, true}) {
        EXPECT_EQ(GetSkinColor(SkinRole::HoverBackground, accent).value,
                  GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(GetSkinColor(SkinRole::Text, accent).value, GetSysColor(COLOR_BTNTEXT));
        EXPECT_EQ(GetSkinColor(SkinRole::DisabledText, accent).value, GetSysColor(COLOR_GRAYTEXT));
    }
}

TEST_F(HostLook, TheThemeFollowsTheEdition)
{
    EXPECT_EQ(GetThemeColor(ThemeRole::Background, true).value, 0x00912E98u);
    EXPECT_EQ(GetThemeColor(ThemeRole::DisabledBorder, true).value, 0xB3912E98u);
    Editor().options.readerEdition = true;
    EXPECT_EQ(GetThemeColor(ThemeRole::HoverBackground, true).value, 0x272082F5u);
    EXPECT_EQ(GetThemeColor(ThemeRole::DisabledBorder, true).value, 0x33ABC8EAu);
    EXPECT_EQ(GetThemeColor(ThemeRole(11), false).value, 0u);
}

TEST_F(HostLook, PicturesComeAtTheSizeAskedForOrNotAtAll)
{
    const HostBitmapGuard picture(
        HostSkinLoadImage(L"Dialog_warning", 45, 45, kSkinImageDefaultState));
    EXPECT_EQ(HostBitmapGetWidth(picture.get()), 45);
    EXPECT_TRUE(HostBitmapHasAlpha(picture.get()));
    EXPECT_FALSE(LoadSkinImage(L"no_such_picture", 32));
}

} // namespace
