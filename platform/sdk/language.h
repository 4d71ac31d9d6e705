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

using HostLangModuleGuard = HostGuard<HostLangModule, HostLangReleaseModule>;
