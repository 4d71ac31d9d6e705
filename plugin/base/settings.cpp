#include "plugin/base/settings.h"

#include "plugin/base/preferences.h"
#include "plugin/base/secrets.h"
#include "plugin/base/text.h"

#include <mutex>

namespace {

constexpr wchar_t kSettingsSection[] = L"VelmorSign\\Settings";
constexpr wchar_t kGeneratedKeyPref[] = L"ProtectedLocalKey";

std::string GeneratedLocalKey()
{
    static std::mutex lock;
    const std::lock_guard guard(lock);

    // A key that cannot be read is never replaced: stored passwords may still depend on it.
    if (const std::wstring stored = GetPrefString(kPrefSection, kGeneratedKeyPref); !stored.empty())
        return UnprotectForUser(stored);

    constexpr size_t kLongestKey = 15;
    const std::string key = MakeRandomText(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", kLongestKey);
    const std::wstring stored = ProtectForUser(key);
    const bool kept =
        !stored.empty() && HostAppPrefSetString(kPrefSection, kGeneratedKeyPref, stored.c_str());
    return kept ? key : std::string();
}

} // namespace

std::wstring ReadSetting(const wchar_t* name)
{
    return GetPrefString(kSettingsSection, name);
}

std::string LocalKeyText()
{
    const std::wstring supplied = ReadSetting(L"LocalKeyText");
    return supplied.empty() ? GeneratedLocalKey() : WStringToUtf8(supplied);
}
