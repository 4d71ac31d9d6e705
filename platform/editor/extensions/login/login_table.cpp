// The built-in login plug-in: its table, and the account's profile.

#include "platform/editor/core/strings.h"
#include "platform/editor/core/tables.h"
#include "platform/editor/extensions/login/cloud_account.h"
#include "platform/editor/extensions/login/sign_in_dialog.h"
#include "platform/mfc/wnd.h"
#include "platform/sdk/account.h"

#include <shellapi.h>

HOST_HANDLE_OBJECT(HostAccount, editor::CloudAccount);

namespace editor {
namespace {

CloudAccount& Account()
{
    return The<CloudAccount>();
}

// All of it is empty when nobody is signed in on the domain.
CloudSession SessionOn(const CString& domain)
{
    return LoadSession(domain.GetString()).value_or(CloudSession());
}

HWND HandleOf(const CWnd* window)
{
    return window ? window->GetSafeHwnd() : nullptr;
}

void GetDomain(CString* domain)
{
    *domain = Account().Session().value_or(CloudSession()).domain;
}

int IsLoggedIn(const CString& domain)
{
    return !SessionOn(domain).token.empty();
}

void GetUserEmailToken(const CString& domain, CString* email, CString* token)
{
    const CloudSession session = SessionOn(domain);
    *email = session.email;
    *token = session.token;
}

void GetUserId(const CString& domain, CString* userId)
{
    *userId = SessionOn(domain).userId;
}

int ShowLoginDialog(const CString& domain, CWnd* parent)
{
    if (!domain.IsEmpty() && domain != Account().Domain())
        return kLoginAbandoned;
    if (Account().Session())
        return kLoginAlreadySignedIn;
    return ShowSignInDialog(HandleOf(parent)) ? kLoginSignedIn : kLoginAbandoned;
}

void ShowSignUp(CWnd* parent)
{
    const std::wstring domain = Account().Domain();
    const std::wstring url = Account().ServiceUrl(domain, "vcp_sign_up");
    // The shell would as well run a program that the server named.
    if (url.starts_with(domain + L'/'))
        ShellExecuteW(HandleOf(parent), L"open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void GetWebServiceUrl(const CString& domain, const char* key, CString* url)
{
    *url = Account().ServiceUrl(domain.GetString(), key);
}

// The table's entries take their texts by value.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
int GetWebServiceUrlForUser(CString domain, CString email, CString key, CString* url)
{
    if (email != SessionOn(domain).email)
        return false;
    GetWebServiceUrl(domain, ToUtf8(key.GetString()).c_str(), url);
    return !url->IsEmpty();
}

int IsBearerSupported(const CString& domain)
{
    return Account().TakesBearerToken(domain.GetString());
}

Json::Value Post(const CString& domain, const std::wstring& path, const CString& token,
                 const Json::Value& body)
{
    return CloudPost(domain.GetString() + path, token.GetString(), body);
}

void GetUserTicket(const CString& domain, const CString& token, const CString& email,
                   const CString& returnUrl, CString* ticket)
{
    if (email != SessionOn(domain).email)
        return;
    Json::Value request;
    request["returnUrl"] = ToUtf8(returnUrl.GetString());
    *ticket = MemberText(Post(domain, L"/cloud/ticket", token, request), "ticket");
}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
int UploadData(CString domain, CString token, CString contentType, CString data, CString* result)
{
    Json::Value request;
    request["contentType"] = ToUtf8(contentType.GetString());
    request["data"] = ToUtf8(data.GetString());
    try {
        *result = MemberText(Post(domain, L"/cloud/upload", token, request), "id");
        return !result->IsEmpty();
    } catch (const CloudError& error) {
        *result = FromUtf8(error.what());
        return false;
    }
}

template <auto Listeners, class Callback = LoginCallback>
int Register(Callback callback)
{
    if (callback)
        (Account().listeners.*Listeners).insert(callback);
    return callback != nullptr;
}

void PublishLoginTable()
{
    // From its making on, the cloud library has a host to answer for.
    Account();

    const HostHft table = PublishTable(kLoginTableName, kLoginTableVersion, kLoginTableSize);
    SetTableEntry<GetDomain>(table, LoginExtGetDomain);
    SetTableEntry<IsLoggedIn>(table, LoginExtIsLoggedIn);
    SetTableEntry<GetUserEmailToken>(table, LoginExtGetUserEmailToken);
    SetTableEntry<GetUserId>(table, LoginExtGetUserId);
    SetTableEntry<ShowLoginDialog>(table, LoginExtShowLoginDialog);
    SetTableEntry<ShowSignUp>(table, LoginExtShowSignUp);
    SetTableEntry<GetWebServiceUrl>(table, LoginExtGetWebServiceUrl);
    SetTableEntry<GetWebServiceUrlForUser>(table, LoginExtGetWebServiceUrlForUser);
    SetTableEntry<IsBearerSupported>(table, LoginExtIsBearerSupported);
    SetTableEntry<GetUserTicket>(table, LoginExtGetUserTicket);
    SetTableEntry<UploadData>(table, LoginExtUploadData);

    using Listeners = LoginListeners;
    SetTableEntry<Register<&Listeners::signingIn>>(table, LoginExtRegisterCallback6);
    SetTableEntry<Register<&Listeners::signedOut>>(table, LoginExtRegisterCallback7);
    SetTableEntry<Register<&Listeners::userReplaced>>(table, LoginExtRegisterCallback34);
    SetTableEntry<Register<&Listeners::signedIn, LoginNotifyCallback>>(table,
                                                                       LoginExtRegisterLoginNotify);
    SetTableEntry<Register<&Listeners::maySignOut, LoginQueryCallback>>(
        table, LoginExtRegisterQueryCallback);
}

const BuiltInPlugin kLoginPlugin(kLoginPluginName, BuiltInPlugin::Start::WithEditor,
                                 PublishLoginTable);

struct AccountLoan : Component {
    Loan<HostAccount> loan{Account()};
};

} // namespace

HOST_IMPLEMENTATION(HostAccount, HostAccountGetCurrent, ())
{
    return Account().Session() ? The<AccountLoan>().loan.get() : nullptr;
}

HOST_IMPLEMENTATION(int, HostAccountGetProfile,
                    (HostAccount account, HostWideString* domain, HostWideString* email,
                     HostWideString* accountId, HostWideString* firstName,
                     HostWideString* lastName))
{
    const std::optional<CloudSession> session = Use(account).Session();
    if (!session)
        return false;
    Use(*domain) = session->domain;
    Use(*email) = session->email;
    Use(*accountId) = session->userId;
    Use(*firstName) = session->firstName;
    Use(*lastName) = session->lastName;
    return true;
}

} // namespace editor
