#include "plugin/base/registry.h"

#include "platform/sdk/app.h"
#include "plugin/base/text.h"
#include "plugin/base/win_handles.h"

std::wstring GetHostRegistrySubkey()
{
    HostWideStringGuard root;
    HostAppGetRegistryRoot(root.put());
    return ReplaceAllText(root.str(), L"HKEY_CURRENT_USER\\", L"");
}

std::wstring GetSignatureRegistryKey()
{
    return GetHostRegistrySubkey() + L"\\Signature";
}

CString RegReadStringHKCU(const CString& subkey, const CString& valueName)
{
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, subkey.GetString(), 0, KEY_QUERY_VALUE, &opened) !=
        ERROR_SUCCESS)
        return {};
    const WinHandle<HKEY, RegCloseKey> key(opened);

    // A stored value need not be terminated, so the last character is not offered to it.
    constexpr DWORD kMaxBytes = 260;
    wchar_t text[kMaxBytes / sizeof(wchar_t) + 1] = {};
    DWORD size = kMaxBytes;
    const LSTATUS status = RegQueryValueExW(key.get(), valueName.GetString(), nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(text), &size);
    return status == ERROR_SUCCESS ? CString(text) : CString();
}

int GetAddVInfoType()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, GetSignatureRegistryKey().c_str(),
                                        L"AddVInfoType", RRF_RT_DWORD, nullptr, &value, &size);
    return status == ERROR_SUCCESS && value <= kAddVInfoNever ? static_cast<int>(value) : 0;
}
