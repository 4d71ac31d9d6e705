#include "plugin/base/skin.h"

#include "platform/sdk/app.h"
#include "platform/sdk/skin.h"
#include "plugin/base/dpi.h"

using TesselLib::kNoColor;
using TesselLib::SkinManagerColor;

namespace {

struct SkinEntry {
    const wchar_t* accentName;
    const wchar_t* plainName;
    int highContrastColor;
};

// In the order of SkinRole.
constexpr SkinEntry kSkinEntries[] = {
    {L"Accent_color", L"Button_BG", COLOR_WINDOW},
    {L"Hover_accent_color", L"Button_BG", COLOR_HIGHLIGHT},
    {L"Disable_accent_color", L"Button_BG", COLOR_WINDOW},
    {L"Accent_color", L"Button_border", COLOR_BTNTEXT},
    {L"Hover_accent_color", L"Hover_button_border", COLOR_BTNTEXT},
    {L"Disable_accent_color", L"Disable_button_border", COLOR_GRAYTEXT},
    {L"Accent_color", L"Accent_color", COLOR_BTNTEXT},
    {L"Disable_accent_color", L"Disable_accent_color", COLOR_GRAYTEXT},
    {L"Accent_button_text", L"Button_text", COLOR_BTNTEXT},
    {L"Accent_button_text", L"Accent_button_text", COLOR_HIGHLIGHTTEXT},
    {L"Accent_button_text", L"Disable_button_text", COLOR_GRAYTEXT},
};

struct Tint {
    uint32_t rrggbb;
    float alpha = 1.0f;
};

struct ThemeEntry {
    Tint accent;
    Tint plain;
};

ThemeEntry GetThemeEntry(ThemeRole role)
{
    const bool editing = HostAppIsEditorEdition();
    const Tint brand{editing ? 0x982E91u : 0xF58220u};
    const Tint hoverBrand{brand.rrggbb, 0.85f};
    const Tint disabledBrand = editing ? Tint{brand.rrggbb, 0.3f} : Tint{0xEAC8AB, 0.8f};
    const Tint white{0xFFFFFF};

    switch (role) {
    case ThemeRole::Background:
        return {brand, white};
    case ThemeRole::HoverBackground:
        return {hoverBrand, white};
    case ThemeRole::DisabledBackground:
        return {disabledBrand, {0xEDEDED}};
    case ThemeRole::Border:
        return {brand, {0xD6D6D6}};
    case ThemeRole::HoverBorder:
        return {hoverBrand, brand};
    case ThemeRole::DisabledBorder:
        return {disabledBrand, {0xE1E1E1}};
    case ThemeRole::Text:
        return {white, {0x333333}};
    case ThemeRole::DisabledText:
        return {white, {0xB0B0B0}};
    case ThemeRole::Link:
    case ThemeRole::HoverLink:
        return {white, brand};
    case ThemeRole::DisabledLink:
        return {{0xFAFAFA}, {0x999999}};
    }
    return {};
}

} // namespace

bool IsSystemHighContrast()
{
    return HostUtilIsHighContrast() != 0;
}

COLORREF ContrastColor(COLORREF usual, int systemColor)
{
    return IsSystemHighContrast() ? GetSysColor(systemColor) : usual;
}

SkinManagerColor GetSkinColor(SkinRole role, bool accent)
{
    const auto index = static_cast<size_t>(role);
    if (index >= std::size(kSkinEntries))
        return {};
    const SkinEntry& entry = kSkinEntries[index];
    const wchar_t* name = accent ? entry.accentName : entry.plainName;
    const SkinManagerColor color =
        IsSystemHighContrast() ? GetSysColor(entry.highContrastColor)
                               : HostSkinGetColor(HostSkinGetCurrent(), name, kSkinColorVariant);
    return color.ToColorRef();
}

void ApplyButtonSkin(TesselLib::Button* button, int cornerRadius, bool accent)
{
    using enum SkinRole;
    const auto color = [accent](SkinRole role) { return GetSkinColor(role, accent); };
    button->SetButtonStyle(TesselLib::ButtonStyle::Rounded);
    button->SetRoundedButtonCornerRadius(cornerRadius);
    button->SetTextColor(color(Text), color(DisabledText));
    button->SetBackgroundColor(color(Background), color(HoverBackground), color(DisabledBackground),
                               color(Background), kNoColor);
    button->SetBorderColor(color(Border), color(HoverBorder), color(DisabledBorder));
}

SkinManagerColor GetThemeColor(ThemeRole role, bool accent)
{
    const ThemeEntry entry = GetThemeEntry(role);
    const Tint tint = accent ? entry.accent : entry.plain;
    return MakeAlphaColor(tint.rrggbb, tint.alpha);
}

void ApplyThemeButtonColors(TesselLib::Button* button, bool accent)
{
    using enum ThemeRole;
    const auto color = [accent](ThemeRole role) { return GetThemeColor(role, accent); };
    button->SetTextColor(color(Text), color(DisabledText));
    button->SetBackgroundColor(color(Background), color(HoverBackground), color(DisabledBackground),
                               kNoColor, kNoColor);
    button->SetBorderColor(color(Border), color(HoverBorder), color(DisabledBorder));
}

HostBitmapGuard LoadSkinImage(const wchar_t* name, int size)
{
    const int pixels = ScaleForDpi(size);
    return HostBitmapGuard(HostSkinLoadImage(name, pixels, pixels, kSkinImageDefaultState));
}

SkinManagerColor MakeAlphaColor(SkinManagerColor rrggbb, float alpha)
{
    const uint32_t transparency = 255 - static_cast<uint32_t>(alpha * 255.0f);
    return transparency << 24 | RGB(rrggbb.value >> 16, rrggbb.value >> 8, rrggbb.value);
}
