// Base64 and JSON for tests, apart from the code under test. Bytes travel in std::string.

#pragma once

#include <json/value.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace test {

std::string ToBase64(std::string_view bytes);
// Empty when the text is not Base64.
std::string FromBase64(std::string_view text);

Json::Value JsonObject(std::initializer_list<std::pair<const char*, Json::Value>> members);
Json::Value JsonArray(std::initializer_list<Json::Value> elements);

std::string ToJson(const Json::Value& value);
// Null when the text is not JSON.
Json::Value ParseJson(const std::string& text);

} // namespace test
