/*
 * Lets a caller with the control key look into the running sandbox and change how it behaves.
 * Answer checks the key and passes the rest of the path to Run, which returns a view of the
 * journal, tokens or state, or else changes the scripts or the state. The Read functions build
 * what a command needs from the request's JSON, and a Refusal from them becomes a 400. The
 * dispatcher calls Answer with its lock held and saves the state afterwards.
 */
#include "sandbox/server/control.h"

#include "sandbox/base/encoding.h"

namespace sandbox {
namespace {

constexpr std::string_view kPrefix = "/control/";
constexpr size_t kKeyLength = 32;

std::string Decoded(const Json::Value& base64)
{
    const std::optional<std::string> bytes = FromBase64(base64.asString());
    if (!bytes)
        throw Refusal("A text is not Base64.");
    return *bytes;
}

Reply ReadReply(const Json::Value& json)
{
    Reply reply{Decoded(json["body"]), kJsonType, json["status"].asInt()};
    // Content-Type has a field of its own in a Reply, and every other header goes into the map.
    // Without one the reply keeps the JSON type set above.
    for (const std::string& name : json["headers"].getMemberNames())
        (name == "Content-Type" ? reply.contentType : reply.headers[name]) =
            json["headers"][name].asString();
    return reply;
}

Script ReadScript(const Call& call)
{
    const Json::Value& json = call.json;
    // Members that are left out read as zero, empty or false, except that times is 1. With just a
    // path and a delayMs of 500, the script has a skip of 0, no fault, no hold and a delay of 500
    // ms.
    Script script{.path = call.Text("path"),
                  .times = json.get("times", 1).asInt(),
                  .skip = json["skip"].asInt(),
                  .fault = json["fault"].asString(),
                  .delay = std::chrono::milliseconds(json["delayMs"].asInt()),
                  .hold = json["hold"].asBool()};
    if (!script.fault.empty() && !IsFault(script.fault))
        throw Refusal("There is no fault of the kind '" + script.fault + "'.");
    // A status of 0, or none, means that no reply is given, and any body or headers are then
    // ignored.
    if (json["status"].asInt() != 0)
        script.reply = ReadReply(json);
    return script;
}

// The images are added to the state while the account is being read, and the account holds just
// their ids. Run puts the finished account into the state.
Account ReadAccount(State& state, const Call& call)
{
    call.Text("email");
    Account account = RestoreAccount(call.json);
    for (const char* fieldType : {"signature", "initial"}) {
        if (call.Has(fieldType))
            account.defaultImageIds[fieldType] = state.AddImage(call.Png(fieldType));
    }
    for (const Json::Value& image : call.json["cloudImages"])
        account.cloudImageIds.push_back(state.AddImage(Decoded(image)));
    return account;
}

TokenKind ReadTokenKind(const Call& call)
{
    const std::string kind = call.OneOf("kind", {"cloud", "jwt", "access"});
    if (kind == "cloud")
        return TokenKind::Cloud;
    // OneOf was given three kinds and cloud is dealt with, so what is not jwt here is access.
    return kind == "jwt" ? TokenKind::Jwt : TokenKind::Access;
}

Json::Value ListSecrets(const Tokens& tokens)
{
    // Made an array at the start, so that a run without tokens gives an empty list and not null.
    Json::Value secrets(Json::arrayValue);
    for (const std::string& token : tokens.IssuedInThisRun())
        secrets.append(token);
    return secrets;
}

} // namespace

Control::Control(State& state, Scripts& scripts, const Journal& journal)
    : m_state(state), m_scripts(scripts), m_journal(journal), m_key(RandomHex(kKeyLength))
{
}

bool Control::Handles(const Call& call)
{
    return call.path.starts_with(kPrefix);
}

Reply Control::Answer(const Call& call)
{
    // Comes before the command is looked at, so a caller without the key gets the same 403 for any
    // command.
    if (call.Header("control-key") != m_key)
        return {"The control key is missing or wrong.", kTextType, http::kForbidden};
    try {
        // The path "/control/state" becomes the command "state". Handles has to be true for the
        // call, as the prefix is cut off by length alone.
        return JsonReply(Run(std::string_view(call.path).substr(kPrefix.size()), call));
    } catch (const Refusal& refusal) {
        return {refusal.what(), kTextType, http::kBadRequest};
    }
}

Json::Value Control::Run(std::string_view command, const Call& call)
{
    if (command == "requests")
        return Object({{"requests", m_journal.Requests()}});
    if (command == "secrets")
        return Object({{"secrets", ListSecrets(m_state.tokens)}});
    if (command == "state")
        return m_state.Store();

    // The commands from here on change something and share the empty object as their answer. The
    // ones above have returned their own.
    if (command == "script")
        m_scripts.Add(ReadScript(call));
    else if (command == "release")
        m_scripts.Release();
    else if (command == "clear")
        m_scripts.Clear();
    else if (command == "account")
        m_state.PutAccount(ReadAccount(m_state, call));
    else if (command == "bearer")
        m_state.bearerSupported = call.json["supported"].asBool();
    else if (command == "revoke")
        m_state.tokens.RevokeAll(ReadTokenKind(call));
    else
        throw Refusal("There is no such command.");
    return Json::objectValue;
}

} // namespace sandbox
