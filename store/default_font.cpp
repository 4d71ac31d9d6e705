/*
 * Reads and writes one string value under the signature key of the current user.
 */
#include "store/default_font.h"

#include "plugin/base/registry.h"

#include <windows.h>

namespace {

constexpr wchar_t kValueName[] = L"DefaultFontName";

} // namespace

std::wstring ReadDefaultFontName()
{
    return RegReadStringHKCU(GetSignatureRegistryKey(), kValueName).GetString();
}

void SaveDefaultFontName(const std::wstring& fontName)
{
    // The size is in bytes and includes the terminating null: "Arial" takes (5 + 1) * 2 = 12.
    RegSetKeyValueW(HKEY_CURRENT_USER, GetSignatureRegistryKey().c_str(), kValueName, REG_SZ,
                    fontName.c_str(), static_cast<DWORD>((fontName.size() + 1) * sizeof(wchar_t)));
}
