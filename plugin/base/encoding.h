// Binary data, held in std::string, as hexadecimal and Base64 text. [any thread]

#pragma once

#include <optional>
#include <string>
#include <string_view>

// Upper case.
std::string HexEncode(std::string_view bytes);

// Takes either case. Nothing for an odd length or a character that is no digit.
std::optional<std::string> HexDecode(std::string_view hex);

// Both give the empty result for empty input and on failure.
std::wstring EncodeBase64(std::string_view bytes);
std::string DecodeBase64(std::wstring_view text);
