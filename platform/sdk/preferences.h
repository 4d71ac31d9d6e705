// The user's preferences, by section and key, and the administrator's policy. Both outlive the
// host process. [any thread]

#pragma once

#include "platform/sdk/app.h"

// 0 when absent.
HOST_OPERATION(App, 44, int, HostAppPrefGetInt, (const wchar_t* section, const wchar_t* key));
// The setters succeed once the value is stored for good.
HOST_OPERATION(App, 45, int, HostAppPrefSetInt,
               (const wchar_t* section, const wchar_t* key, int value));
HOST_OPERATION(App, 47, int, HostAppPrefSetString,
               (const wchar_t* section, const wchar_t* key, const wchar_t* value));
// Fails, with an empty value, when absent.
HOST_OPERATION(App, 50, int, HostAppPrefGetString,
               (const wchar_t* section, const wchar_t* key, HostWideString* value));
HOST_OPERATION(App, 51, int, HostAppPrefCountEntries, (const wchar_t* section));
HOST_OPERATION(App, 52, int, HostAppPrefGetEntryName,
               (const wchar_t* section, int index, HostWideString* key));

// Switches, which are kept among the preferences as 0 or 1.
HOST_FAMILY(Setting, 233);
HOST_OPERATION(Setting, 0, int, HostSettingGetBool,
               (const wchar_t* section, const wchar_t* key, int whenAbsent));
HOST_OPERATION(Setting, 1, int, HostSettingSetBool,
               (const wchar_t* section, const wchar_t* key, int value));

HOST_HANDLE(HostPolicyStore);

HOST_FAMILY(Util, 300);
// Null when the administrator has set nothing.
HOST_OPERATION(Util, 0, HostPolicyStore, HostUtilGetPolicyStore, ());
// Reads one attribute of a policy, found by its section and name or else by the fallback pair.
// Fails, leaving `value` alone, when neither has it.
HOST_OPERATION(Util, 1, int, HostUtilPolicyGetInt,
               (HostPolicyStore store, const wchar_t* section, const wchar_t* name,
                const wchar_t* fallbackSection, const wchar_t* fallbackName,
                const wchar_t* attribute, int* value, int flags));
HOST_OPERATION(Util, 2, int, HostUtilIsInnerPluginDisabled, (const char* internalName, int flags));
