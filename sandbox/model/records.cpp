#include "sandbox/model/records.h"

#include "sandbox/base/encoding.h"

#include <algorithm>

namespace sandbox {
namespace {

Json::Value Store(const Company& company)
{
    return Object({{"id", company.id},
                   {"plan", company.plan},
                   {"enterpriseId", company.enterpriseId},
                   {"invited", company.invited},
                   {"saveDocumentOnline", company.saveDocumentOnline}});
}

Company RestoreCompany(const Json::Value& json)
{
    return {.id = json["id"].asString(),
            .plan = json["plan"].asString(),
            .enterpriseId = json["enterpriseId"].asString(),
            .invited = json["invited"].asBool(),
            .saveDocumentOnline = json.get("saveDocumentOnline", true).asBool()};
}

} // namespace

std::string Account::UserId() const
{
    constexpr size_t kLength = 16;
    return Sha256Hex(email).substr(0, kLength);
}

std::string Account::Name() const
{
    const std::string name =
        firstName + (firstName.empty() || lastName.empty() ? "" : " ") + lastName;
    return name.empty() ? email : name;
}

const Company* Account::FindCompany(const std::string& id) const
{
    const auto found = std::ranges::find(companies, id, &Company::id);
    return found == companies.end() ? nullptr : &*found;
}

Json::Value Store(const Account& account)
{
    Json::Value json = Object({{"email", account.email},
                               {"firstName", account.firstName},
                               {"lastName", account.lastName},
                               {"region", account.region},
                               {"tenantId", account.tenantId}});
    for (const Company& company : account.companies)
        json["companies"].append(Store(company));
    for (const auto& [fieldType, id] : account.defaultImageIds)
        json["defaultImageIds"][fieldType] = id;
    for (const std::string& id : account.cloudImageIds)
        json["cloudImageIds"].append(id);
    return json;
}

Account RestoreAccount(const Json::Value& json)
{
    Account account{.email = json["email"].asString(),
                    .firstName = json["firstName"].asString(),
                    .lastName = json["lastName"].asString(),
                    .region = json["region"].asString(),
                    .tenantId = json["tenantId"].asString()};
    for (const Json::Value& company : json["companies"])
        account.companies.push_back(RestoreCompany(company));
    for (const std::string& fieldType : json["defaultImageIds"].getMemberNames())
        account.defaultImageIds[fieldType] = json["defaultImageIds"][fieldType].asString();
    for (const Json::Value& id : json["cloudImageIds"])
        account.cloudImageIds.push_back(id.asString());
    return account;
}

Json::Value Store(const Envelope& envelope)
{
    return Object({{"id", envelope.id},
                   {"documentId", envelope.documentId},
                   {"name", envelope.name},
                   {"email", envelope.email},
                   {"companyId", envelope.companyId},
                   {"status", envelope.status},
                   {"created", envelope.created},
                   {"saveDocumentOnline", envelope.saveDocumentOnline},
                   {"recipient", envelope.recipient},
                   {"history", envelope.history}});
}

Envelope RestoreEnvelope(const Json::Value& json)
{
    return {.id = json["id"].asString(),
            .documentId = json["documentId"].asString(),
            .name = json["name"].asString(),
            .email = json["email"].asString(),
            .companyId = json["companyId"].asString(),
            .status = json["status"].asString(),
            .created = json["created"].asString(),
            .saveDocumentOnline = json["saveDocumentOnline"].asBool(),
            .recipient = json["recipient"].asString(),
            .history = json["history"]};
}

Json::Value Store(const Grant& grant)
{
    return Object({{"kind", static_cast<int>(grant.kind)},
                   {"email", grant.email},
                   {"companyId", grant.companyId},
                   {"envelopeId", grant.envelopeId},
                   {"expires", Json::Int64{grant.expires}}});
}

Grant RestoreGrant(const Json::Value& json)
{
    return {.kind = static_cast<TokenKind>(json["kind"].asInt()),
            .email = json["email"].asString(),
            .companyId = json["companyId"].asString(),
            .envelopeId = json["envelopeId"].asString(),
            .expires = json["expires"].asInt64()};
}

} // namespace sandbox
