// The host's localisation service. [UI thread; the language itself: any thread]

#pragma once

#include "platform/sdk/strings.h"

#include <windows.h>

// A library whose menus and dialog templates the host translates.
HOST_HANDLE(HostLangModule);

HOST_FAMILY(Lang, 130);
// Such as "en-US".
HOST_OPERATION(Lang, 0, void, HostLangGetLanguageCode, (HostWideString * code));
HOST_OPERATION(Lang, 1, LANGID, HostLangGetLanguageId, ());
// The caller owns the module.
HOST_OPERATION(Lang, 2, HostLangModule, HostLangRegisterModule, (HINSTANCE instance));
HOST_OPERATION(Lang, 3, void, HostLangReleaseModule, (HostLangModule module));
HOST_OPERATION(Lang, 4, void, HostLangSetModuleLanguage, (HostLangModule module, LANGID language));
// These two replace the texts that the host has translations of, and leave the others.
HOST_OPERATION(Lang, 5, void, HostLangTranslateMenu,
               (HostLangModule module, HMENU menu, int resourceId));
HOST_OPERATION(Lang, 6, void, HostLangTranslateDialog,
               (HostLangModule module, HWND dialog, int resourceId));
// Gives the font the face of the host's user interface; its size and style stay.
HOST_OPERATION(Lang, 7, void, HostLangApplyUIFont, (LOGFONTW * font));
// Fills `text` from a translated printf-style format.
HOST_OPERATION(Lang, 8, void, HostLangFormat, (HostWideString * text, HostWideString format, ...));

using HostLangModuleGuard = HostGuard<HostLangModule, HostLangReleaseModule>;
