#include "sandbox/server/scripts.h"

#include "sandbox/base/encoding.h"

#include <algorithm>
#include <charconv>

namespace sandbox {
namespace {

constexpr std::chrono::minutes kLongestHold{1};

std::optional<int> AsStatus(const std::string& kind)
{
    int status = 0;
    const auto [end, error] = std::from_chars(kind.data(), kind.data() + kind.size(), status);
    if (end != kind.data() + kind.size() || status < 200 || status > 599)
        return std::nullopt;
    return status;
}

// The members that say whether a call succeeded, set to say that it did.
Json::Value SuccessMarks(const Json::Value& reply)
{
    Json::Value marks(Json::objectValue);
    if (reply.isMember("result"))
        marks["result"] = "success";
    if (reply.isMember("ret"))
        marks["ret"] = 0;
    return marks;
}

// The marks stay sound while there are other members, or no client would get as far as reading
// those.
Json::Value WithWrongTypes(Json::Value reply)
{
    const Json::Value marks = SuccessMarks(reply);
    for (const std::string& name : reply.getMemberNames()) {
        if (marks.isMember(name) && marks.size() < reply.size())
            continue;
        const bool isContainer = reply[name].isObject() || reply[name].isArray();
        reply[name] = isContainer ? Json::Value("unexpected") : Object({{"unexpected", true}});
    }
    return reply;
}

} // namespace

bool IsFault(const std::string& kind)
{
    return kind == "garbage" || kind == "types" || kind == "empty" || kind == "drop" ||
           kind == "cut" || kind == "hold" || AsStatus(kind);
}

std::optional<Reply> Script::Substitute() const
{
    if (DropsConnection())
        return Reply{.status = 0};
    if (fault == "garbage")
        return Reply{"<html><body>Down for maintenance</body></html>", "text/html"};
    if (const std::optional<int> status = AsStatus(fault))
        return Reply{"The sandbox was told to answer with status " + fault + ".", kTextType,
                     *status};
    return reply;
}

Reply Script::Spoil(Reply real) const
{
    if (fault == "types") {
        const Json::Value json = ParseObject(real.body);
        return JsonReply(json.isObject() ? WithWrongTypes(json) : Json::Value(Json::arrayValue));
    }
    if (fault == "empty")
        return real.contentType == kJsonType ? JsonReply(SuccessMarks(ParseObject(real.body)))
                                             : Reply{};
    return real;
}

void Scripts::Add(Script script)
{
    const std::lock_guard lock(m_mutex);
    m_scripts.push_back(std::move(script));
}

void Scripts::Release()
{
    const std::lock_guard lock(m_mutex);
    ++m_releases;
    m_released.notify_all();
}

void Scripts::Clear()
{
    {
        const std::lock_guard lock(m_mutex);
        m_scripts.clear();
    }
    Release();
}

Scripts::Turn Scripts::Take(const std::string& path)
{
    const std::lock_guard lock(m_mutex);
    Turn turn{{}, m_releases};
    const auto script = std::ranges::find(m_scripts, path, &Script::path);
    if (script == m_scripts.end())
        return turn;

    if (script->skip > 0) {
        --script->skip;
        return turn;
    }
    turn.script = *script;
    if (script->times != Script::kForEver && --script->times == 0)
        m_scripts.erase(script);
    return turn;
}

void Scripts::Wait(const Turn& turn)
{
    std::unique_lock lock(m_mutex);
    const auto released = [&] { return m_releases != turn.releasesBefore; };
    m_released.wait_for(lock, turn.script.HoldsReply() ? kLongestHold : turn.script.delay,
                        released);
}

} // namespace sandbox
