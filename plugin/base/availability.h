// Whether the plug-in may work at all in this host.

#pragma once

#include <optional>
#include <string>

inline constexpr char kPluginInternalName[] = "VelmorInnerPluginVelmorSign";

// Lists, as its keys, the UI languages that are supported besides "en-US".
inline constexpr wchar_t kSupportedLanguagesSection[] = L"VelmorSign\\SupportLang";

// The "Mode" of one of the administrator's "Preferences" policies; nothing when it is not set.
std::optional<int> GetPolicyMode(const wchar_t* policy);

// False when the administrator, the user or the host has switched the service off. A policy
// overrides the user's preference in both directions.
bool IsSignServiceEnabled();

std::wstring GetHostLanguageCode();
bool IsUiLanguageSupported();

// The "lang" parameter of the service's pages, such as "en-US". [any thread]
inline std::wstring GetUiLanguageCode()
{
    return GetHostLanguageCode();
}
