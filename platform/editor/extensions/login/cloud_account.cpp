#include "platform/editor/extensions/login/cloud_account.h"

#include "platform/cloud/platform.h"
#include "platform/editor/core/strings.h"

#include <algorithm>

namespace editor {
namespace {

std::wstring ReadPreference(const wchar_t* section, const wchar_t* key)
{
    return Editor::Current().profile.preferences.Get(section, key).value_or(L"");
}

int CopyPreference(const wchar_t* section, const wchar_t* key, wchar_t* value, size_t capacity)
{
    const std::wstring text = ReadPreference(section, key);
    if (text.empty() || text.size() >= capacity)
        return false;
    std::copy_n(text.c_str(), text.size() + 1, value);
    return true;
}

void Tell(const auto& callbacks, auto... arguments)
{
    for (const auto callback : callbacks)
        callback(arguments...);
}

void EndToken(const CloudSession& session)
{
    try {
        CloudPost(session.domain + L"/cloud/signout", session.token, Json::objectValue);
    } catch (const CloudError& error) {
        // Nobody holds the token any more, and it expires by itself.
        TraceFailure(error);
    }
}

} // namespace

CloudAccount::CloudAccount()
{
    VCP_AttachHost(Contained<CopyPreference>::Call);
}

CloudAccount::~CloudAccount()
{
    VCP_AttachHost(nullptr);
}

std::wstring CloudAccount::Domain() const
{
    return ReadPreference(kCloudSection, L"DefaultDomain");
}

std::wstring CloudAccount::OfferedEmail() const
{
    return ReadPreference(kCloudSection, L"SandboxAccount");
}

std::vector<std::wstring> CloudAccount::ListEmails() const
{
    const Json::Value data = CloudGet(Domain() + L"/cloud/accounts");
    std::vector<std::wstring> emails;
    for (const Json::Value& account : data["accounts"])
        emails.push_back(MemberText(account, "email"));
    return emails;
}

std::optional<CloudSession> CloudAccount::Session() const
{
    return LoadSession(Domain());
}

void CloudAccount::SignIn(const std::wstring& email)
{
    Tell(listeners.signingIn);
    const std::optional<CloudSession> previous = Session();
    const std::wstring domain = Domain();
    Json::Value request;
    request["email"] = ToUtf8(email);
    const Json::Value signIn = CloudPost(domain + L"/cloud/signin", {}, request);
    if (MemberText(signIn, "token").empty() || MemberText(signIn, "email").empty())
        throw CloudError(L"IDS_LOGIN_BAD_REPLY");
    if (!SaveSession(domain, signIn))
        throw CloudError(L"IDS_LOGIN_NOT_SAVED");
    {
        const std::lock_guard lock(m_directoryLock);
        m_directories.clear();
    }

    const CString signedInOn(domain);
    Tell(listeners.signedIn, &signedInOn);
    if (previous && previous->email != email)
        Tell(listeners.userReplaced);
}

bool CloudAccount::SignOut()
{
    const std::optional<CloudSession> session = Session();
    if (!session)
        return true;
    if (!std::ranges::all_of(listeners.maySignOut, [](auto agrees) { return agrees(); }) ||
        !ForgetSession(session->domain))
        return false;
    EndToken(*session);
    Tell(listeners.signedOut);
    return true;
}

std::wstring CloudAccount::ServiceUrl(const std::wstring& domain, const std::string& key)
{
    return MemberText(Directory(domain)["services"], key);
}

bool CloudAccount::TakesBearerToken(const std::wstring& domain)
{
    return Directory(domain)["bearer"] == true;
}

Json::Value CloudAccount::Directory(const std::wstring& domain)
{
    std::unique_lock lock(m_directoryLock);
    if (const auto known = m_directories.find(domain); known != m_directories.end())
        return known->second;
    lock.unlock();
    const Json::Value directory = CloudGet(domain + L"/cloud/services");
    if (!directory["services"].isObject())
        throw CloudError(L"IDS_LOGIN_BAD_REPLY");
    lock.lock();
    return m_directories[domain] = directory;
}

} // namespace editor
