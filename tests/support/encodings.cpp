/*
 * Wraps the Windows Base64 functions and the JSON library so that tests can build and read data in
 * one call. Failures come back as an empty string or a null value, not as exceptions.
 */
#include "tests/support/encodings.h"

#include <json/reader.h>
#include <json/writer.h>

#include <windows.h>

#include <wincrypt.h>

namespace test {

std::string ToBase64(std::string_view bytes)
{
    // Four characters for each three bytes begun, and one for the terminator: 4 bytes give 6 / 3 *
    // 4 + 1 = 9. On success `length` comes back without the terminator.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    DWORD length = text.size();
    const bool encoded =
        !bytes.empty() &&
        CryptBinaryToStringA(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(),
                             CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, text.data(), &length);
    text.resize(encoded ? length : 0);
    return text;
}

std::string FromBase64(std::string_view text)
{
    // Decoded bytes never outnumber the characters, so the text's size is room enough.
    std::string bytes(text.size(), '\0');
    DWORD size = bytes.size();
    const bool decoded =
        !text.empty() &&
        CryptStringToBinaryA(text.data(), text.size(), CRYPT_STRING_BASE64,
                             reinterpret_cast<BYTE*>(bytes.data()), &size, nullptr, nullptr);
    bytes.resize(decoded ? size : 0);
    return bytes;
}

Json::Value JsonObject(std::initializer_list<std::pair<const char*, Json::Value>> members)
{
    // Typed from the start, so no members give {} and not null. A repeated name keeps its last
    // value.
    Json::Value object(Json::objectValue);
    for (const auto& member : members)
        object[member.first] = member.second;
    return object;
}

Json::Value JsonArray(std::initializer_list<Json::Value> elements)
{
    Json::Value array(Json::arrayValue);
    for (const Json::Value& element : elements)
        array.append(element);
    return array;
}

std::string ToJson(const Json::Value& value)
{
    return Json::FastWriter().write(value);
}

Json::Value ParseJson(const std::string& text)
{
    Json::Value value;
    // A failed parse may have filled part of `value`, so a fresh null is returned instead.
    return Json::Reader().parse(text, value) ? value : Json::Value();
}

} // namespace test
