// The colours of the dialogs' buttons. They have two sources: the host's skin, which gives way to
// the system's colours in high contrast, and a fixed theme that follows the host's edition.
// An accent button is a dialog's main action.

#pragma once

#include "platform/sdk/bitmap.h"
#include "platform/toolkit/button.h"

enum class SkinRole {
    Background,
    HoverBackground,
    DisabledBackground,
    Border,
    HoverBorder,
    DisabledBorder,
    Link,
    DisabledLink,
    Text,
    SelectedText,
    DisabledText,
};

enum class ThemeRole {
    Background,
    HoverBackground,
    DisabledBackground,
    Border,
    HoverBorder,
    DisabledBorder,
    Text,
    DisabledText,
    Link,
    HoverLink,
    DisabledLink,
};

// Whether the system is in high-contrast mode. The host asks the system, and every colour of the
// plug-in follows its one answer.
bool IsSystemHighContrast();
// `usual`, or in high contrast the system's colour of that index (COLOR_BTNTEXT and the like).
COLORREF ContrastColor(COLORREF usual, int systemColor);

// Always opaque. An unknown role is black, here and in GetThemeColor.
TesselLib::SkinManagerColor GetSkinColor(SkinRole role, bool accent);
void ApplyButtonSkin(TesselLib::Button* button, int cornerRadius, bool accent);

TesselLib::SkinManagerColor GetThemeColor(ThemeRole role, bool accent);
void ApplyThemeButtonColors(TesselLib::Button* button, bool accent);

// The skin's picture as a square of `size` at 96 DPI, scaled to the screen; empty if there is none.
HostBitmapGuard LoadSkinImage(const wchar_t* name, int size);

// From 0xRRGGBB and an alpha of 0 to 1 to the toolkit's encoding.
TesselLib::SkinManagerColor MakeAlphaColor(TesselLib::SkinManagerColor rrggbb, float alpha);
