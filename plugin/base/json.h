// JSON values, which hold UTF-8, with the plug-in's wide text. [any thread]

#pragma once

#include <json/value.h>

#include <string>
#include <string_view>

Json::Value JsonValueFromWide(std::wstring_view text);

// Null gives the empty text, a boolean or a number its spelling. An array or an object throws.
std::wstring JsonValueAsWString(const Json::Value& value);

// The member, made when it is missing, of an object or a null value.
Json::Value& JsonValueAtWide(Json::Value& object, std::wstring_view key);
