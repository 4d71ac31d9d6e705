/*
 * Records each request twice: as a line of JSON in a file, with tokens masked and long texts
 * replaced, and in memory with its full target, headers and query. Record builds one entry for
 * both, so the order of its steps decides what reaches the file.
 */
#include "sandbox/server/journal.h"

#include "sandbox/base/encoding.h"

#include <regex>

namespace sandbox {
namespace {

constexpr size_t kLongestText = 256;
constexpr size_t kLargestRawBody = 1 << 20;

// The names match at the end of longer ones too, in any case: "id=3&accessToken=abc" becomes
// "id=3&accessToken=***".
std::string WithoutTokens(const std::string& text)
{
    static const std::regex token(R"(((?:token|jwt|ticket|session)=)[^&]*)", std::regex::icase);
    return std::regex_replace(text, token, "$1***");
}

// Copies arrays and objects part by part, at any depth. A string of 256 bytes is kept with its
// tokens masked, and one of 300 becomes "300 characters".
Json::Value Shortened(const Json::Value& value)
{
    const char* begin = nullptr;
    const char* end = nullptr;
    if (value.getString(&begin, &end)) {
        const size_t length = end - begin;
        return length > kLongestText ? std::to_string(length) + " characters"
                                     : WithoutTokens({begin, end});
    }
    if (!value.isArray() && !value.isObject())
        return value;

    Json::Value copy(value.type());
    for (auto part = value.begin(); part != value.end(); ++part)
        (value.isArray() ? copy[part.index()] : copy[part.name()]) = Shortened(*part);
    return copy;
}

Json::Value ToObject(const Fields& fields)
{
    Json::Value object(Json::objectValue);
    for (const auto& [name, value] : fields)
        object[name] = value;
    return object;
}

} // namespace

Journal::Journal(const std::filesystem::path& file) : m_file(file, std::ios::app)
{
    if (!m_file)
        throw std::runtime_error("cannot write " + file.string());
}

void Journal::Record(const Call& call, int status)
{
    Json::Value entry = call.notes;
    entry["time"] = FormatNow();
    entry["scheme"] = call.scheme;
    entry["method"] = call.method;
    entry["path"] = call.path;
    entry["target"] = WithoutTokens(call.target);
    entry["body"] = Shortened(call.json);
    entry["status"] = status;
    m_file << ToJson(entry) << std::endl;

    // Must stay below the write, as these values still hold the tokens.
    entry["target"] = call.target;
    entry["headers"] = ToObject(call.headers);
    entry["query"] = ToObject(call.query);
    if (call.rawBody.size() <= kLargestRawBody)
        entry["rawBody"] = std::string(call.rawBody);
    m_requests.append(std::move(entry));
}

} // namespace sandbox
