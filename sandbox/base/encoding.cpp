#include "sandbox/base/encoding.h"

#include <json/reader.h>
#include <json/writer.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace sandbox {
namespace {

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* WritableBytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

std::string ToHex(std::span<const unsigned char> bytes)
{
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) {
        hex += kDigits[byte / 16];
        hex += kDigits[byte % 16];
    }
    return hex;
}

} // namespace

std::string ToBase64(std::string_view bytes)
{
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(WritableBytes(text), Bytes(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text)
{
    const std::string_view padding = text.substr(std::min(text.find('='), text.size()));
    if (text.size() % 4 != 0 || !(padding.empty() || padding == "=" || padding == "=="))
        return std::nullopt;

    std::string bytes(text.size() / 4 * 3, '\0');
    const int size =
        EVP_DecodeBlock(WritableBytes(bytes), Bytes(text), static_cast<int>(text.size()));
    if (size != static_cast<int>(bytes.size()))
        return std::nullopt;
    bytes.resize(bytes.size() - padding.size());
    return bytes;
}

std::string ToBase64Url(std::string_view bytes)
{
    std::string text = ToBase64(bytes);
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    std::erase(text, '=');
    return text;
}

Json::Value Object(std::initializer_list<std::pair<const char*, Json::Value>> members)
{
    Json::Value object(Json::objectValue);
    for (const auto& [name, value] : members)
        object[name] = value;
    return object;
}

std::string ToJson(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

Json::Value ParseObject(std::string_view text)
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    try {
        if (reader->parse(text.data(), text.data() + text.size(), &value, nullptr) &&
            value.isObject())
            return value;
    } catch (const Json::Exception&) {
        // Nested too deeply, which is no object of ours either.
    }
    return {};
}

std::string Sha256Hex(std::string_view bytes)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(Bytes(bytes), bytes.size(), digest);
    return ToHex(digest);
}

std::string RandomHex(size_t length)
{
    std::vector<unsigned char> bytes(length / 2 + 1);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the system has no random numbers");
    return ToHex(bytes).substr(0, length);
}

std::string FormatNow(const char* format)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    return {text, std::strftime(text, sizeof text, format, &utc)};
}

} // namespace sandbox
