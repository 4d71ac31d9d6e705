#include "plugin/base/json.h"

#include "plugin/base/text.h"

Json::Value JsonValueFromWide(std::wstring_view text)
{
    return WStringToUtf8(text);
}

std::wstring JsonValueAsWString(const Json::Value& value)
{
    return Utf8ToWString(value.asString());
}

Json::Value& JsonValueAtWide(Json::Value& object, std::wstring_view key)
{
    return object[WStringToUtf8(key)];
}
