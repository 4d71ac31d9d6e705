// The host's modal message box. [UI thread]

#pragma once

#include "platform/sdk/operation.h"

#include <windows.h>

inline constexpr unsigned kHostButtonsOk = 0;
inline constexpr unsigned kHostButtonsYesNoCancel = 3;
inline constexpr unsigned kHostButtonsYesNo = 4;

inline constexpr unsigned kHostIconNone = 0;
inline constexpr unsigned kHostIconWarning = 1;
inline constexpr unsigned kHostIconQuestion = 2;
inline constexpr unsigned kHostIconInformation = 3;

HOST_FAMILY(Sys, 21);
// Returns the pressed button: IDOK, IDYES, IDNO or IDCANCEL.
HOST_OPERATION(Sys, 0, int, HostSysMessageBox,
               (const wchar_t* text, unsigned buttons, unsigned icon, const wchar_t* caption,
                int reserved, HWND parent));
