// The host's modal message box. [UI thread]

#pragma once

#include "platform/sdk/operation.h"

#include <windows.h>

inline constexpr unsigned kButtonsOk = 0;
inline constexpr unsigned kButtonsYesNoCancel = 3;
inline constexpr unsigned kButtonsYesNo = 4;

inline constexpr unsigned kIconError = 0;
inline constexpr unsigned kIconWarning = 1;
inline constexpr unsigned kIconQuestion = 2;
inline constexpr unsigned kIconInformation = 3;

HOST_FAMILY(Sys, 21);
// Returns the pressed button: IDOK, IDYES, IDNO or IDCANCEL.
HOST_OPERATION(Sys, 0, int, HostSysMessageBox,
               (const wchar_t* text, unsigned buttons, unsigned icon, const wchar_t* caption,
                int reserved, HWND parent));
