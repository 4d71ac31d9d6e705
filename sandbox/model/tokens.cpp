#include "sandbox/model/tokens.h"

#include "sandbox/base/encoding.h"

#include <chrono>

namespace sandbox {
namespace {

constexpr size_t kTokenLength = 48;

std::chrono::seconds Lifetime(TokenKind kind)
{
    switch (kind) {
    case TokenKind::Cloud:
        return std::chrono::days(90);
    case TokenKind::Access:
        return std::chrono::days(30);
    case TokenKind::Jwt:
        return std::chrono::minutes(30);
    case TokenKind::Ticket:
        return std::chrono::minutes(5);
    case TokenKind::SignaturePage:
    case TokenKind::SendingSession:
    case TokenKind::SignUpForm:
        break;
    }
    return std::chrono::hours(2);
}

// Shaped like any JWT, so that clients meet its punctuation. Only the sandbox ever checks it, by
// looking it up, so its last part is random and no signature.
std::string MakeJwt(const Grant& grant)
{
    const Json::Value header = Object({{"alg", "HS256"}, {"typ", "JWT"}});
    const Json::Value claims = Object({{"sub", grant.email}, {"exp", Json::Int64{grant.expires}}});
    return ToBase64Url(ToJson(header)) + "." + ToBase64Url(ToJson(claims)) + "." +
           RandomHex(kTokenLength);
}

bool HasExpired(const Grant& grant)
{
    return grant.expires <= std::time(nullptr);
}

} // namespace

std::string Tokens::Issue(Grant grant)
{
    grant.expires = std::time(nullptr) + Lifetime(grant.kind).count();
    std::string token = grant.kind == TokenKind::Jwt ? MakeJwt(grant) : RandomHex(kTokenLength);
    m_grantsByHash.emplace(Sha256Hex(token), std::move(grant));
    m_issued.push_back(token);
    return token;
}

std::optional<Grant> Tokens::Find(TokenKind kind, const std::string& token) const
{
    const auto found = m_grantsByHash.find(Sha256Hex(token));
    if (found == m_grantsByHash.end() || found->second.kind != kind || HasExpired(found->second))
        return std::nullopt;
    return found->second;
}

void Tokens::Revoke(const std::string& token)
{
    m_grantsByHash.erase(Sha256Hex(token));
}

void Tokens::RevokeAll(TokenKind kind)
{
    std::erase_if(m_grantsByHash, [&](const auto& entry) { return entry.second.kind == kind; });
}

Json::Value Tokens::Store() const
{
    Json::Value json(Json::objectValue);
    for (const auto& [hash, grant] : m_grantsByHash) {
        if (!HasExpired(grant))
            json[hash] = sandbox::Store(grant);
    }
    return json;
}

void Tokens::Restore(const Json::Value& json)
{
    for (const std::string& hash : json.getMemberNames())
        m_grantsByHash.emplace(hash, RestoreGrant(json[hash]));
}

} // namespace sandbox
