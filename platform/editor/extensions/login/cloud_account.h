// The user's cloud account, which the "login" table shows to plug-ins. Without a person:
//
//     auto& account = editor::The<editor::CloudAccount>();
//     if (!account.Session())
//         account.SignIn(account.OfferedEmail());
//
// What asks the cloud blocks, and throws CloudError. [signing in and out: UI thread; else any]

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/editor/extensions/login/cloud_client.h"
#include "platform/editor/extensions/login/session_store.h"
#include "platform/sdk/login.h"

#include <map>

namespace editor {

struct LoginListeners {
    std::set<LoginCallback> signingIn;
    std::set<LoginNotifyCallback> signedIn;
    std::set<LoginCallback> userReplaced;
    std::set<LoginQueryCallback> maySignOut;
    std::set<LoginCallback> signedOut;
};

class CloudAccount : public Component {
public:
    CloudAccount();
    ~CloudAccount() override;
    void BeforePluginsUnload() override { listeners = {}; }

    // The cloud that the profile is pointed at; empty when there is none.
    std::wstring Domain() const;
    // The account that the sign-in proposes.
    std::wstring OfferedEmail() const;
    std::vector<std::wstring> ListEmails() const;

    std::optional<CloudSession> Session() const;
    // Replaces whoever was signed in.
    void SignIn(const std::wstring& email);
    // False when a plug-in objects. It works without the cloud too.
    bool SignOut();

    // Empty when the domain has no service of that key.
    std::wstring ServiceUrl(const std::wstring& domain, const std::string& key);
    bool TakesBearerToken(const std::wstring& domain);

    LoginListeners listeners;

private:
    Json::Value Directory(const std::wstring& domain);

    // The cloud's list of web services, by domain; asked for again after each sign-in.
    std::mutex m_directoryLock;
    std::map<std::wstring, Json::Value> m_directories;
};

} // namespace editor
