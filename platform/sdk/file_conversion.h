// The host's conversion of other files into PDF. [UI thread]

#pragma once

#include "platform/sdk/app.h"
#include "platform/sdk/strings.h"

inline constexpr int kConvertDone = 0;

// Writes the file as a PDF document at `target`, replacing what is there. Returns kConvertDone or
// a code for HostAppGetConvertErrorText; on failure nothing is left at `target`.
HOST_OPERATION(App, 80, int, HostAppConvertFileToPdf,
               (const wchar_t* source, const wchar_t* target, int, int, int, int));
// The message for a code, in the host's language.
HOST_OPERATION(App, 81, void, HostAppGetConvertErrorText, (int code, HostWideString* text));
