// Everything that survives a restart: state.json, with images and documents in files beside it.
// It has no lock; the dispatcher lets one request at a time reach it.

#pragma once

#include "sandbox/model/records.h"
#include "sandbox/model/tokens.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

class State {
public:
    // Loads what the folder holds, or starts with the sample accounts.
    explicit State(std::filesystem::path folder);

    // Writes state.json when anything has changed.
    void Save();
    Json::Value Store() const;

    Account* FindAccount(const std::string& email);
    const Company* FindCompany(const std::string& id) const;

    // Replaces the account that has the same e-mail.
    void PutAccount(Account account);

    // Null unless the envelope belongs to the grant's account and company.
    Envelope* FindEnvelope(const std::string& id, const Grant& owner);

    // A number that no company, envelope, document or image of this profile has.
    std::string NewId();

    // Returns the image's identifier.
    std::string AddImage(std::string_view png);
    std::filesystem::path ImagePath(const std::string& id) const;
    std::filesystem::path DocumentPath(const Envelope& envelope) const;

    std::vector<Account> accounts;
    std::vector<Envelope> envelopes;
    Tokens tokens;
    std::string appId;
    std::string developAppId;
    bool bearerSupported = true;
    int httpsPort = 0;
    int httpPort = 0;

private:
    void Restore(const Json::Value& json);

    std::filesystem::path m_folder;
    Json::Int64 m_lastId = 100000;
    std::string m_saved;
};

} // namespace sandbox
