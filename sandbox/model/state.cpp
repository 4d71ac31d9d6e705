#include "sandbox/model/state.h"

#include "sandbox/base/encoding.h"
#include "sandbox/base/files.h"

#include <algorithm>
#include <stdexcept>

namespace sandbox {
namespace {

constexpr char kStateFile[] = "state.json";
constexpr size_t kAppIdLength = 36;

std::vector<Account> SampleAccounts()
{
    return {{"alex.morgan@example.com", "Alex", "Morgan", "us", {{"1001", "Business"}}},
            {"sam.rivera@example.com",
             "Sam",
             "Rivera",
             "eu",
             {{"2001", "Essentials"}, {"2002", "Business"}, {"2003", "Enterprise"}}}};
}

} // namespace

State::State(std::filesystem::path folder) : m_folder(std::move(folder))
{
    const std::filesystem::path file = m_folder / kStateFile;
    if (!std::filesystem::exists(file)) {
        accounts = SampleAccounts();
        appId = RandomHex(kAppIdLength);
        developAppId = RandomHex(kAppIdLength);
        return;
    }

    const Json::Value json = ParseObject(ReadFile(file));
    if (json["accounts"].empty())
        throw std::runtime_error(file.string() + " is damaged; remove it to start afresh");
    Restore(json);
}

void State::Save()
{
    std::string text = ToJson(Store());
    if (text == m_saved)
        return;
    ReplaceFile(m_folder / kStateFile, text);
    m_saved = std::move(text);
}

Json::Value State::Store() const
{
    Json::Value json = Object({{"tokens", tokens.Store()},
                               {"appId", appId},
                               {"developAppId", developAppId},
                               {"bearerSupported", bearerSupported},
                               {"httpsPort", httpsPort},
                               {"httpPort", httpPort},
                               {"lastId", m_lastId}});
    for (const Account& account : accounts)
        json["accounts"].append(sandbox::Store(account));
    for (const Envelope& envelope : envelopes)
        json["envelopes"].append(sandbox::Store(envelope));
    return json;
}

void State::Restore(const Json::Value& json)
{
    for (const Json::Value& account : json["accounts"])
        accounts.push_back(RestoreAccount(account));
    for (const Json::Value& envelope : json["envelopes"])
        envelopes.push_back(RestoreEnvelope(envelope));
    tokens.Restore(json["tokens"]);
    appId = json["appId"].asString();
    developAppId = json["developAppId"].asString();
    bearerSupported = json["bearerSupported"].asBool();
    httpsPort = json["httpsPort"].asInt();
    httpPort = json["httpPort"].asInt();
    m_lastId = json["lastId"].asInt64();
}

Account* State::FindAccount(const std::string& email)
{
    const auto found = std::ranges::find(accounts, email, &Account::email);
    return found == accounts.end() ? nullptr : &*found;
}

const Company* State::FindCompany(const std::string& id) const
{
    for (const Account& account : accounts) {
        if (const Company* company = account.FindCompany(id))
            return company;
    }
    return nullptr;
}

void State::PutAccount(Account account)
{
    if (Account* existing = FindAccount(account.email))
        *existing = std::move(account);
    else
        accounts.push_back(std::move(account));
}

Envelope* State::FindEnvelope(const std::string& id, const Grant& owner)
{
    const auto found = std::ranges::find(envelopes, id, &Envelope::id);
    return found != envelopes.end() && found->BelongsTo(owner) ? &*found : nullptr;
}

std::string State::NewId()
{
    return std::to_string(++m_lastId);
}

std::string State::AddImage(std::string_view png)
{
    std::string id = NewId();
    ReplaceFile(ImagePath(id), png);
    return id;
}

std::filesystem::path State::ImagePath(const std::string& id) const
{
    return m_folder / "images" / (id + ".png");
}

std::filesystem::path State::DocumentPath(const Envelope& envelope) const
{
    return m_folder / "documents" / (envelope.documentId + ".pdf");
}

} // namespace sandbox
