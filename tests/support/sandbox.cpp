// Steering a running sandbox and looking into it.

#include "tests/support/sandbox.h"

#include "tests/support/encodings.h"

#include <stdexcept>

namespace test {
namespace {

const HttpHeaders::value_type kJsonContent{"Content-Type", "application/json"};

// Turns a reply into its JSON object or throws, so callers can read members without checking the
// status themselves. A 200 whose object has a "message" member counts as a failure too, and so
// does valid JSON that is not an object, such as a bare array.
Json::Value Accepted(const HttpReply& reply)
{
    Json::Value json = ParseJson(reply.body);
    // isObject() has to come before isMember(), which JsonCpp allows only on an object or null.
    if (reply.status != 200 || !json.isObject() || json.isMember("message"))
        throw std::runtime_error("the sandbox answered " + std::to_string(reply.status) + " " +
                                 reply.body);
    return json;
}

// Flattens a JSON object whose values are all scalars; asString() throws on a nested array or
// object. Null gives an empty map.
std::map<std::string, std::string> ToMap(const Json::Value& object)
{
    std::map<std::string, std::string> map;
    for (const std::string& name : object.getMemberNames())
        map[name] = object[name].asString();
    return map;
}

// The initializers follow the order of the fields in SandboxRequest, as C++ demands, so a field
// moved there has to move here as well. A member absent from the entry reads as null and becomes
// an empty string or zero.
SandboxRequest ToRequest(const Json::Value& entry)
{
    // Decides where the body comes from: with raw text it is parsed here, without it the journal's
    // own "body" is taken, which is how a body too long to be kept raw still arrives.
    const std::string rawBody = entry["rawBody"].asString();
    return {.scheme = entry["scheme"].asString(),
            .method = entry["method"].asString(),
            .path = entry["path"].asString(),
            .target = entry["target"].asString(),
            .query = ToMap(entry["query"]),
            .headers = ToMap(entry["headers"]),
            .rawBody = rawBody,
            .body = rawBody.empty() ? entry["body"] : ParseJson(rawBody),
            .status = entry["status"].asInt(),
            .account = entry["account"].asString(),
            .companyId = entry["companyId"].asString(),
            .refusal = entry["refusal"].asString(),
            .seconds = entry["seconds"].asDouble()};
}

// The document's path is only put together, not looked up: an id of "d7" gives d7.pdf in
// `documents`, whether or not that file is there yet.
SandboxEnvelope ToEnvelope(const Json::Value& json, const Path& documents)
{
    SandboxEnvelope envelope{.id = json["id"].asString(),
                             .documentId = json["documentId"].asString(),
                             .name = json["name"].asString(),
                             .email = json["email"].asString(),
                             .companyId = json["companyId"].asString(),
                             .status = json["status"].asString()};
    for (const Json::Value& entry : json["history"])
        envelope.history.push_back(entry["change_type"].asString());
    envelope.document = documents / (envelope.documentId + ".pdf");
    return envelope;
}

} // namespace

// Every command goes to the plain origin, whichever origin the profile was pointed at, and carries
// the control key. Without a body it posts an empty object. A refusal throws through Accepted.
Json::Value Sandbox::Control(const std::string& command, const Json::Value& body) const
{
    return Accepted(HttpPost(m_plainOrigin + "/control/" + command, ToJson(body),
                             {kJsonContent, {"Control-Key", m_controlKey}}));
}

// Reply, Fail and Hold all end here and set just the fields they need, so the defaults of
// SandboxScript are part of what they send. The body travels as Base64 because JSON text cannot
// carry arbitrary bytes.
void Sandbox::Script(const SandboxScript& script) const
{
    Json::Value json = JsonObject({{"path", script.path},
                                   {"times", script.times},
                                   {"skip", script.skip},
                                   {"fault", script.fault},
                                   {"status", script.status},
                                   {"body", ToBase64(script.body)},
                                   {"delayMs", static_cast<int>(script.delay.count())},
                                   {"hold", script.hold}});
    for (const auto& [name, value] : script.headers)
        json["headers"][name] = value;
    Control("script", json);
}

void Sandbox::Reply(const std::string& path, int status, const std::string& body, int times) const
{
    Script({.path = path, .times = times, .status = status, .body = body});
}

void Sandbox::Fail(const std::string& path, const std::string& kind, int times) const
{
    Script({.path = path, .times = times, .fault = kind});
}

// `times` keeps its default of 1, so one request is held, not all that follow on the path.
void Sandbox::Hold(const std::string& path) const
{
    Script({.path = path, .hold = true});
}

void Sandbox::Release() const
{
    Control("release");
}

void Sandbox::ClearScripts() const
{
    Control("clear");
}

void Sandbox::SetAccount(const SandboxAccount& account) const
{
    Json::Value json = JsonObject({{"email", account.email},
                                   {"firstName", account.firstName},
                                   {"lastName", account.lastName},
                                   {"region", account.region},
                                   {"tenantId", account.tenantId}});
    // append() on the still missing member makes it an array, so an account without companies is
    // sent without "companies" at all. The same goes for "cloudImages" below.
    for (const SandboxCompany& company : account.companies) {
        json["companies"].append(JsonObject({{"id", company.id},
                                             {"plan", company.plan},
                                             {"enterpriseId", company.enterpriseId},
                                             {"invited", company.invited},
                                             {"saveDocumentOnline", company.saveDocumentOnline}}));
    }
    if (!account.signaturePng.empty())
        json["signature"] = ToBase64(account.signaturePng);
    if (!account.initialsPng.empty())
        json["initial"] = ToBase64(account.initialsPng);
    for (const std::string& png : account.cloudPngs)
        json["cloudImages"].append(ToBase64(png));
    Control("account", json);
}

void Sandbox::SetBearerSupported(bool supported) const
{
    Control("bearer", JsonObject({{"supported", supported}}));
}

void Sandbox::Revoke(const std::string& kind) const
{
    Control("revoke", JsonObject({{"kind", kind}}));
}

std::vector<SandboxRequest> Sandbox::Requests(const std::string& path) const
{
    std::vector<SandboxRequest> requests;
    // The reply is a variable of the loop because operator[] returns a reference into it; looping
    // over Control("requests")["requests"] directly would leave that reference dangling in C++20.
    // The other loops over replies do the same.
    for (const Json::Value reply = Control("requests");
         const Json::Value& entry : reply["requests"]) {
        // An exact match on the path without its query, made before the entry is converted.
        if (path.empty() || entry["path"] == path)
            requests.push_back(ToRequest(entry));
    }
    return requests;
}

// One path per request, so a path asked for twice is there twice.
std::vector<std::string> Sandbox::Paths() const
{
    std::vector<std::string> paths;
    for (const SandboxRequest& request : Requests())
        paths.push_back(request.path);
    return paths;
}

std::vector<std::string> Sandbox::Secrets() const
{
    std::vector<std::string> secrets;
    for (const Json::Value reply = Control("secrets"); const Json::Value& secret : reply["secrets"])
        secrets.push_back(secret.asString());
    return secrets;
}

std::vector<SandboxEnvelope> Sandbox::Envelopes() const
{
    std::vector<SandboxEnvelope> envelopes;
    for (const Json::Value state = Control("state");
         const Json::Value& envelope : state["envelopes"])
        envelopes.push_back(ToEnvelope(envelope, m_folder / L"documents"));
    return envelopes;
}

// Returns a copy, since the state it was found in ends with the loop. An unknown e-mail throws
// rather than giving null, so a mistyped one cannot pass for an account without images.
Json::Value Sandbox::StoredAccount(const std::string& email) const
{
    for (const Json::Value state = Control("state");
         const Json::Value& account : state["accounts"]) {
        if (account["email"] == email)
            return account;
    }
    throw std::runtime_error("the sandbox has no account " + email);
}

// Reads the file from the sandbox's folder instead of asking for it; a null id means no image and
// gives an empty string.
std::string Sandbox::Image(const Json::Value& id) const
{
    return id.isNull() ? std::string() : ReadBytes(m_folder / L"images" / (id.asString() + ".png"));
}

std::string Sandbox::DefaultImage(const std::string& email, const std::string& fieldType) const
{
    // The account is a temporary that lives until the end of this statement, long enough for Image
    // to use the reference. A field type without a default yields null, hence an empty string.
    return Image(StoredAccount(email)["defaultImageIds"][fieldType]);
}

std::vector<std::string> Sandbox::CloudImages(const std::string& email) const
{
    std::vector<std::string> images;
    for (const Json::Value account = StoredAccount(email);
         const Json::Value& id : account["cloudImageIds"])
        images.push_back(Image(id));
    return images;
}

// First of three steps: its token goes to Jwt, whose result AccessToken exchanges for the
// service's token.
std::string Sandbox::SignIn(const std::string& email) const
{
    const std::string body = ToJson(JsonObject({{"email", email}}));
    return Accepted(
               HttpPost(m_plainOrigin + "/cloud/signin", body, {kJsonContent}))["data"]["token"]
        .asString();
}

// The cloud token is sent twice, in the query and as the bearer.
std::string Sandbox::Jwt(const std::string& cloudToken) const
{
    const std::string url =
        m_plainOrigin + "/cloud/jwt?usedFor=VelmorSign&access-token=" + cloudToken;
    return Accepted(HttpGet(url, {{"Authorization", "Bearer " + cloudToken}}))["data"]["jwt"]
        .asString();
}

// Signs in afresh on each call, so one call makes three requests: sign-in, JWT and access token.
// Here the token is at the top level of the reply, not under "data" as in the two steps before.
std::string Sandbox::AccessToken(const std::string& email, const std::string& companyId) const
{
    const std::string url =
        m_plainOrigin + "/api/v1/oauth2/access_token?velmor_access_token=" + Jwt(SignIn(email)) +
        "&companyId=" + companyId;
    return Accepted(HttpPost(url, "", {{"app_id", m_appId}}))["access_token"].asString();
}

} // namespace test
