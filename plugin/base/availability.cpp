/*
 * Answers from the host's policy store, preferences and language settings whether the plug-in may
 * work. Nothing is cached here, so each call asks the host again.
 */
#include "plugin/base/availability.h"

#include "platform/sdk/language.h"
#include "platform/sdk/preferences.h"
#include "platform/sdk/strings.h"

std::optional<int> GetPolicyMode(const wchar_t* policy)
{
    const HostPolicyStore store = HostUtilGetPolicyStore();
    int mode = 0;
    if (store && HostUtilPolicyGetInt(store, L"Preferences", policy, L"Preferences", policy,
                                      L"Mode", &mode, 0))
        return mode;
    return std::nullopt;
}

bool IsSignServiceEnabled()
{
    constexpr wchar_t kSwitch[] = L"DisableVelmorSignService";
    constexpr int kSwitchedOff = 1;

    std::optional<int> mode = GetPolicyMode(kSwitch);
    // The preference is read only when no policy is set. A policy mode of 0 therefore outweighs a
    // preference of 1.
    if (!mode)
        mode = HostAppPrefGetInt(L"VelmorSign\\Preferences\\Sign", kSwitch);
    // Any mode other than 1 counts as switched on, but the host can still disable the plug-in by
    // its internal name.
    return mode != kSwitchedOff && !HostUtilIsInnerPluginDisabled(kPluginInternalName, 0);
}

std::wstring GetHostLanguageCode()
{
    HostWideStringGuard code;
    HostLangGetLanguageCode(code.put());
    return code.str();
}

bool IsUiLanguageSupported()
{
    HostWideStringGuard code;
    HostLangGetLanguageCode(code.put());
    if (HostWideStringCompareWStr(code.get(), L"en-US") == 0)
        return true;
    for (int i = 0; i < HostAppPrefCountEntries(kSupportedLanguagesSection); ++i) {
        HostWideStringGuard name;
        // An entry whose name cannot be read is passed over, and the search goes on.
        if (HostAppPrefGetEntryName(kSupportedLanguagesSection, i, name.put()) &&
            HostWideStringCompare(name.get(), code.get()) == 0)
            return true;
    }
    return false;
}
