// The tokens that the sandbox has handed out. Only their hashes are ever stored.

#pragma once

#include "sandbox/model/records.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class Tokens {
public:
    // A new token for the grant, which lasts as long as its kind allows.
    std::string Issue(Grant grant);

    // Nothing when the token is unknown, has expired, or is of another kind.
    std::optional<Grant> Find(TokenKind kind, const std::string& token) const;

    void Revoke(const std::string& token);
    void RevokeAll(TokenKind kind);

    const std::vector<std::string>& IssuedInThisRun() const { return m_issued; }

    Json::Value Store() const;
    void Restore(const Json::Value& json);

private:
    std::map<std::string, Grant> m_grantsByHash;
    std::vector<std::string> m_issued;
};

} // namespace sandbox
