// Making secrets, and keeping them where only the current Windows user can read them. [any thread]

#pragma once

#include <string>
#include <string_view>

// Characters of the alphabet, drawn from the system's random source.
std::string MakeRandomText(std::string_view alphabet, size_t length);

// Text that is safe to store in the preferences; empty on failure.
std::wstring ProtectForUser(std::string_view secret);

// Empty when the text is damaged or was protected by another user.
std::string UnprotectForUser(std::wstring_view stored);
