// The font last used for a typed signature, kept in the user's registry. [any thread]

#pragma once

#include <string>

// Empty when none is stored.
std::wstring ReadDefaultFontName();

// A failure is ignored: the first font is then offered next time.
void SaveDefaultFontName(const std::wstring& fontName);
