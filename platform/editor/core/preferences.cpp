/*
 * Gives plug-ins access to two stores of the current profile. Preferences are read and written
 * directly by section and key; policies are only read, through a handle that the editor lends. An
 * exception from a store or a bad handle ends the operation with 0, which some callers cannot tell
 * from a stored 0.
 */
#include "platform/sdk/preferences.h"
#include "platform/editor/core/editor.h"
#include "platform/editor/core/strings.h"

HOST_HANDLE_OBJECT(HostPolicyStore, editor::ValueStore);

namespace editor {
namespace {

ValueStore& Preferences()
{
    return Editor::Current().profile.preferences;
}

// The loan does not keep the store alive, so the profile must outlive this component.
struct Policy : Component {
    Loan<HostPolicyStore> handle{Editor::Current().profile.policy};
};

} // namespace

HOST_IMPLEMENTATION(int, HostAppPrefGetInt, (const wchar_t* section, const wchar_t* key))
{
    return Preferences().GetInt(section, key).value_or(0);
}

HOST_IMPLEMENTATION(int, HostAppPrefSetInt, (const wchar_t* section, const wchar_t* key, int value))
{
    return Preferences().SetInt(section, key, value);
}

HOST_IMPLEMENTATION(int, HostAppPrefGetString,
                    (const wchar_t* section, const wchar_t* key, HostWideString* value))
{
    const std::optional<std::wstring> found = Preferences().Get(section, key);
    // An absent key empties the string and returns 0, while a key stored with empty text returns
    // 1.
    Use(*value) = found.value_or(L"");
    return found.has_value();
}

HOST_IMPLEMENTATION(int, HostAppPrefSetString,
                    (const wchar_t* section, const wchar_t* key, const wchar_t* value))
{
    return Preferences().Set(section, key, value);
}

HOST_IMPLEMENTATION(int, HostAppPrefCountEntries, (const wchar_t* section))
{
    return static_cast<int>(Preferences().Keys(section).size());
}

HOST_IMPLEMENTATION(int, HostAppPrefGetEntryName,
                    (const wchar_t* section, int index, HostWideString* key))
{
    // Keys is asked afresh on each call, so a write between calls may change what an index refers
    // to. An index out of range throws before the string is touched, and the operation returns 0.
    Use(*key) = Preferences().Keys(section).at(index);
    return true;
}

HOST_IMPLEMENTATION(HostPolicyStore, HostUtilGetPolicyStore, ())
{
    return Editor::Current().profile.policy.IsEmpty() ? nullptr : The<Policy>().handle.get();
}

HOST_IMPLEMENTATION(int, HostUtilPolicyGetInt,
                    (HostPolicyStore store, const wchar_t* section, const wchar_t* name,
                     const wchar_t* fallbackSection, const wchar_t* fallbackName,
                     const wchar_t* attribute, int* value, int))
{
    // Section "A", name "B" and attribute "C" read key C of section A\B. The fallback pair is
    // tried only when that finds nothing; if both fail, the caller's number stays in value and the
    // result is 0.
    std::optional<int> found = Use(store).GetInt(std::wstring(section) + L"\\" + name, attribute);
    if (!found)
        found = Use(store).GetInt(std::wstring(fallbackSection) + L"\\" + fallbackName, attribute);
    *value = found.value_or(*value);
    return found.has_value();
}

HOST_IMPLEMENTATION(int, HostUtilIsInnerPluginDisabled, (const char* internalName, int))
{
    return Editor::Current().options.disabledPlugins.contains(internalName);
}

HOST_IMPLEMENTATION(int, HostSettingGetBool,
                    (const wchar_t* section, const wchar_t* key, int whenAbsent))
{
    // Any stored number other than 0 counts as true, so 2 gives 1, and so does an absent key with
    // whenAbsent 5.
    return Preferences().GetInt(section, key).value_or(whenAbsent ? 1 : 0) != 0;
}

HOST_IMPLEMENTATION(int, HostSettingSetBool,
                    (const wchar_t* section, const wchar_t* key, int value))
{
    return Preferences().SetInt(section, key, value ? 1 : 0);
}

} // namespace editor
