/*
 * Answers the plug-ins' skin calls from the single Skin component, which holds the named colours
 * and the high contrast switch. Colours are looked up by exact name in a map filled on
 * construction, while pictures are decoded from the skin folder at each request.
 */
#include "platform/editor/skin/skin.h"

#include "platform/editor/core/files.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/codecs.h"
#include "platform/toolkit/environment.h"

#include <dwmapi.h>

namespace editor {
namespace {

// Attributes of Windows 11; earlier systems decline them.
constexpr DWORD kCornerPreferenceAttribute = 33;
constexpr DWORD kBorderColorAttribute = 34;
constexpr DWORD kRoundCorners = 2;

// The picture for 96 DPI is the sharper one, unless it would have to be enlarged.
Bitmap LoadSkinImage(const std::wstring& name, int width, int height)
{
    const auto folder = ProgramFolder() / L"skin";
    Bitmap picture = DecodeImageFile(folder / (name + L".png"));
    // One side too short is enough to switch: with a 16 by 16 file, a request for 24 by 16 takes
    // the @2x picture. Either one is then stretched to the exact size asked for.
    if (picture.Width() < width || picture.Height() < height)
        picture = DecodeImageFile(folder / (name + L"@2x.png"));
    return picture.Stretched(width, height);
}

} // namespace

Skin::Skin()
    : colors{
          {L"Accent_color", RGB(0x98, 0x2E, 0x91)},
          {L"Hover_accent_color", RGB(0xA7, 0x4D, 0xA1)},
          {L"Disable_accent_color", RGB(0xD6, 0xAB, 0xD3)},
          {L"Accent_button_text", RGB(0xFF, 0xFF, 0xFF)},
          {L"Button_BG", RGB(0xFF, 0xFF, 0xFF)},
          {L"Button_border", RGB(0xC4, 0xC4, 0xCA)},
          {L"Hover_button_border", RGB(0x98, 0x2E, 0x91)},
          {L"Disable_button_border", RGB(0xE1, 0xE1, 0xE5)},
          {L"Button_text", RGB(0x2B, 0x2B, 0x30)},
          {L"Disable_button_text", RGB(0xA8, 0xA8, 0xAE)},
      }
{
}

HOST_IMPLEMENTATION(HostSkin, HostSkinGetCurrent, ())
{
    return The<Skin>().Handle();
}

HOST_IMPLEMENTATION(COLORREF, HostSkinGetColor, (HostSkin skin, const wchar_t* name, int))
{
    // An unknown name makes at() throw, where operator[] would quietly add a black entry to the
    // shared map.
    return Use(skin).colors.at(name);
}

HOST_IMPLEMENTATION(void, HostSkinApplyToWindow, (HostSkin skin, HWND window, int kind))
{
    const COLORREF border = Use(skin).colors.at(L"Button_border");
    // The result is ignored on purpose: a system that declines the attribute simply keeps its own
    // border.
    DwmSetWindowAttribute(window, kBorderColorAttribute, &border, sizeof border);
    if (kind == kSkinWindowDialog)
        DwmSetWindowAttribute(window, kCornerPreferenceAttribute, &kRoundCorners,
                              sizeof kRoundCorners);
    // Sent rather than posted, so the window has dealt with the change by the time this returns.
    SendMessageW(window, WM_THEMECHANGED, 0, 0);
}

HOST_IMPLEMENTATION(HostBitmap, HostSkinLoadImage,
                    (const wchar_t* name, int width, int height, int))
{
    return GiveNew<HostBitmap>(LoadSkinImage(name, width, height));
}

HOST_IMPLEMENTATION(int, HostUtilIsHighContrast, ())
{
    return The<Skin>().forceHighContrast ||
           TesselLib::GetGlobalSkinMode() == TesselLib::SkinMode::HighContrast;
}

} // namespace editor
