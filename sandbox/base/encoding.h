// Base64, JSON, hashes, random texts and times. Bytes travel in std::string.

#pragma once

#include <json/value.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sandbox {

std::string ToBase64(std::string_view bytes);

// Strict: white space, or padding that is missing or out of place, gives nothing.
std::optional<std::string> FromBase64(std::string_view text);

// The alphabet for addresses, without padding.
std::string ToBase64Url(std::string_view bytes);

Json::Value Object(std::initializer_list<std::pair<const char*, Json::Value>> members);

// One line of UTF-8.
std::string ToJson(const Json::Value& value);

// Null unless the text is exactly one JSON object.
Json::Value ParseObject(std::string_view text);

std::string Sha256Hex(std::string_view bytes);

// Unguessable hexadecimal digits.
std::string RandomHex(size_t length);

// The present UTC time in a strftime format.
std::string FormatNow(const char* format = "%Y-%m-%dT%H:%M:%SZ");

} // namespace sandbox
