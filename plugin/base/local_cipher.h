// Keeps the passwords of protected signatures from standing in the index file in the clear.
// The same text under the same LocalKeyText always has the same stored form. [any thread]

#pragma once

#include <string>

inline constexpr int kLocalEncrypt = 8;
inline constexpr int kLocalDecrypt = 9;

// Turns a text without zero bytes into upper-case hexadecimal, or back. Empty on any failure, so
// a caller that encrypts must not store an empty result as "no password".
std::string CryptLocalData(int mode, const std::string& input);
