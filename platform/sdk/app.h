// What the host application is and where it keeps things. [any thread]

#pragma once

#include "platform/sdk/strings.h"

HOST_FAMILY(App, 20);
HOST_OPERATION(App, 0, void, HostAppGetName, (HostWideString * name));
HOST_OPERATION(App, 1, void, HostAppGetProductName, (HostByteString * name));
HOST_OPERATION(App, 2, void, HostAppGetVersion, (HostWideString * version));
HOST_OPERATION(App, 3, void, HostAppGetEdition, (HostByteString * edition));
// Non-zero in the editing edition, 0 in the reader.
HOST_OPERATION(App, 4, int, HostAppIsEditorEdition, ());
// Non-zero when plug-ins must stay inert.
HOST_OPERATION(App, 5, int, HostAppIsRestrictedMode, ());
HOST_OPERATION(App, 6, void, HostAppGetUILanguage, (HostWideString * code));
HOST_OPERATION(App, 7, int, HostAppIsRightToLeft, ());
// The user's data folder, which exists.
HOST_OPERATION(App, 8, void, HostAppGetDataFolder, (HostWideString * folder));
// Where the host keeps its reports, among the user's own state; no separator at the end.
HOST_OPERATION(App, 340, void, HostAppGetFolderPath, (HostWideString * folder));
// Begins with "HKEY_CURRENT_USER\".
HOST_OPERATION(App, 9, void, HostAppGetRegistryRoot, (HostWideString * path));
