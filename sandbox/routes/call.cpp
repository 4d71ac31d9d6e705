#include "sandbox/routes/call.h"

#include "sandbox/base/encoding.h"
#include "sandbox/model/final_image.h"

#include <algorithm>

namespace sandbox {
namespace {

std::string ValueOrEmpty(const Fields& fields, const std::string& name)
{
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

Refusal BadMember(const char* member, const char* problem)
{
    return Refusal(std::string("The member '") + member + "' " + problem + ".");
}

} // namespace

Reply JsonReply(const Json::Value& json, int status)
{
    return {ToJson(json), kJsonType, status};
}

std::string Call::Header(const std::string& name) const
{
    return ValueOrEmpty(headers, name);
}

std::string Call::Query(const std::string& name) const
{
    return ValueOrEmpty(query, name);
}

std::string Call::BearerToken() const
{
    constexpr std::string_view kPrefix = "Bearer ";
    const std::string value = Header("authorization");
    return value.starts_with(kPrefix) ? value.substr(kPrefix.size()) : std::string();
}

const Json::Value& Call::Body() const
{
    if (!Header("content-type").starts_with(kJsonType) || !json.isObject())
        throw Refusal("The body must be a JSON object, sent as application/json.",
                      http::kBadRequest);
    return json;
}

bool Call::Has(const char* member) const
{
    return Body().isMember(member);
}

std::string Call::TextOrEmpty(const char* member) const
{
    if (!Body()[member].isString())
        throw BadMember(member, "is missing or is not a string");
    return Body()[member].asString();
}

std::string Call::Text(const char* member) const
{
    std::string text = TextOrEmpty(member);
    if (text.empty())
        throw BadMember(member, "is empty");
    return text;
}

std::string Call::OneOf(const char* member, std::initializer_list<std::string_view> allowed) const
{
    std::string text = Text(member);
    if (std::ranges::find(allowed, text) == allowed.end())
        throw BadMember(member, "has an unknown value");
    return text;
}

std::string Call::OnlyElement(const char* member) const
{
    const Json::Value& array = Body()[member];
    if (!array.isArray() || array.size() != 1 || !array[0].isString() ||
        array[0].asString().empty())
        throw BadMember(member, "must be an array of one string that is not empty");
    return array[0].asString();
}

std::string Call::Png(const char* member) const
{
    const std::optional<std::string> png = FromBase64(Text(member));
    if (!png || !IsUsablePng(*png))
        throw BadMember(member, "is not a PNG image in Base64");
    return *png;
}

void Call::Note(const Grant& grant)
{
    notes["account"] = grant.email;
    if (!grant.companyId.empty())
        notes["companyId"] = grant.companyId;
}

void Call::Note(const Envelope& envelope)
{
    notes["envelopeId"] = envelope.id;
    notes["envelopeStatus"] = envelope.status;
}

} // namespace sandbox
