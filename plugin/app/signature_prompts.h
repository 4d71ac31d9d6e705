// A call upward: the question that signing asks before it uses a protected signature. [UI thread]

#pragma once

#include <string>

// True once the user has entered that password.
bool AskSignaturePassword(const std::wstring& expected);
