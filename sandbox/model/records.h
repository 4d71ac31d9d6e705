// What the sandbox remembers, and its JSON form in state.json and in the control requests.

#pragma once

#include <json/value.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace sandbox {

struct Company {
    std::string id;
    std::string plan;
    std::string enterpriseId{}; // empty for a company of the user's own
    bool invited = false;       // the enterprise has invited the user, who is not a member
    bool saveDocumentOnline = true;
};

struct Account {
    std::string email;
    std::string firstName;
    std::string lastName;
    std::string region = "us";
    std::vector<Company> companies{};
    std::string tenantId{};
    std::map<std::string, std::string> defaultImageIds{}; // by field type
    std::vector<std::string> cloudImageIds{};

    std::string UserId() const;
    std::string Name() const; // the e-mail when there is no name
    const Company* FindCompany(const std::string& id) const;
};

enum class TokenKind { Cloud, Jwt, Access, Ticket, SignaturePage, SendingSession, SignUpForm };

// What a token stands for.
struct Grant {
    TokenKind kind;
    std::string email{};
    std::string companyId{};
    std::string envelopeId{};
    std::time_t expires = 0;
};

namespace status {
inline constexpr char kCreated[] = "CREATED";
inline constexpr char kSigned[] = "SIGNED";
inline constexpr char kExecuted[] = "EXECUTED";
inline constexpr char kDraft[] = "DRAFT";
inline constexpr char kShared[] = "SHARED";
} // namespace status

struct Envelope {
    std::string id;
    std::string documentId;
    std::string name;
    std::string email;
    std::string companyId;
    std::string status;
    std::string created;
    bool saveDocumentOnline = true;
    std::string recipient{};
    Json::Value history{Json::arrayValue};

    bool BelongsTo(const Grant& grant) const
    {
        return email == grant.email && companyId == grant.companyId;
    }
};

Json::Value Store(const Account& account);
Json::Value Store(const Envelope& envelope);
Json::Value Store(const Grant& grant);

Account RestoreAccount(const Json::Value& json);
Envelope RestoreEnvelope(const Json::Value& json);
Grant RestoreGrant(const Json::Value& json);

} // namespace sandbox
