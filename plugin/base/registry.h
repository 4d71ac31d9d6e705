// Values under the host's key in the current user's registry. [any thread]

#pragma once

#include "platform/mfc/cstring.h"

#include <string>

// The host's key, relative to HKEY_CURRENT_USER.
std::wstring GetHostRegistrySubkey();
// The key below it that holds the signature options.
std::wstring GetSignatureRegistryKey();

// The value's bytes read as text, whatever its type. Empty when it is missing or has more than
// 260 bytes.
CString RegReadStringHKCU(const CString& subkey, const CString& valueName);

// What GetAddVInfoType gives when a signed file is to get no validation information.
inline constexpr int kAddVInfoNever = 2;
// The option "AddVInfoType": 0, 1 or 2, and 0 when it is missing or anything else.
int GetAddVInfoType();
