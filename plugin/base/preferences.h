// The plug-in's place in the host's preferences. Integers are read and written with the host's
// operations directly. [any thread]

#pragma once

#include "platform/sdk/preferences.h"

#include <string>

inline constexpr wchar_t kPrefSection[] = L"VelmorSign";

// Empty when absent.
inline std::wstring GetPrefString(const wchar_t* section, const wchar_t* key)
{
    HostWideStringGuard value;
    HostAppPrefGetString(section, key, value.put());
    return value.str();
}
