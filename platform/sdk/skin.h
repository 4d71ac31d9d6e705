// The host's look: its named colours and pictures. [UI thread]

#pragma once

#include "platform/sdk/bitmap.h"
#include "platform/sdk/preferences.h"

#include <windows.h>

HOST_HANDLE(HostSkin);

HOST_FAMILY(Skin, 180);
HOST_OPERATION(Skin, 0, HostSkin, HostSkinGetCurrent, ());
// Black for a name that the skin lacks. Only the low three bytes count. `variant` is always 1.
HOST_OPERATION(Skin, 1, COLORREF, HostSkinGetColor,
               (HostSkin skin, const wchar_t* name, int variant));
// Gives a plug-in's top-level window the frame of the host's own windows of that kind.
HOST_OPERATION(Skin, 2, void, HostSkinApplyToWindow, (HostSkin skin, HWND window, int kind));
// The current skin's picture at that size, which the caller owns; null when it has none.
HOST_OPERATION(Skin, 3, HostBitmap, HostSkinLoadImage,
               (const wchar_t* name, int width, int height, int state));

inline constexpr int kSkinImageDefaultState = -1;
inline constexpr int kSkinColorVariant = 1;
inline constexpr int kSkinWindowDialog = 2;

HOST_OPERATION(Util, 180, int, HostUtilIsHighContrast, ());
