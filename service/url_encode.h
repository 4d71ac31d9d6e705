// Text as the value of a query parameter. [any thread]

#pragma once

#include <string>
#include <string_view>

// ASCII letters and digits stay, a blank becomes "+", and all else the escapes of its UTF-8 bytes.
std::wstring UrlEncode(std::wstring_view text);
