// The values that a deployment supplies; docs/settings.md lists them. They are read here and
// nowhere else, and none has a built-in default. [any thread]

#pragma once

#include <string>

// Empty when the deployment has not set it.
std::wstring ReadSetting(const wchar_t* name);

// The key of the local cipher: the setting of that name or else a random key, made at first use
// and kept protected for the Windows user. Empty when that key can be neither read nor stored.
std::string LocalKeyText();
