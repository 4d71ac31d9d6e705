// The calls into the login table.

#include "service/cloud_login.h"

#include "platform/mfc/wnd.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/record.h"
#include "plugin/app/app.h"
#include "plugin/base/host_callback.h"

namespace {

void OnCloudLoginNotify(const CString* domain)
{
    if (domain && theApp.m_pCloudLogin)
        theApp.m_pCloudLogin->SignalDomain(domain->GetString());
}

int CloudLoginAlwaysTrue()
{
    return true;
}

} // namespace

void RegisterSessionCallbacks(HostHft loginTable)
{
    LoginExtRegisterCallback6(loginTable, SharedNoOp);
    LoginExtRegisterCallback7(loginTable, SharedNoOp);
}

void CCloudLogin::Bind(HostHft table)
{
    m_hTable = table;
    RegisterSessionCallbacks(table);
    LoginExtRegisterLoginNotify(table, HostCallback<OnCloudLoginNotify>);
    LoginExtRegisterQueryCallback(table, CloudLoginAlwaysTrue);
    LoginExtRegisterCallback34(table, SharedNoOp);
}

std::wstring CCloudLogin::GetDomain() const
{
    CString domain;
    LoginExtGetDomain(m_hTable, &domain);
    return domain.GetString();
}

bool CCloudLogin::IsLoggedIn(const std::wstring& domain) const
{
    return LoginExtIsLoggedIn(m_hTable, domain);
}

CloudCredentials CCloudLogin::GetUserEmailToken(const std::wstring& domain) const
{
    CString email, token;
    LoginExtGetUserEmailToken(m_hTable, domain, &email, &token);
    return {email.GetString(), token.GetString()};
}

std::wstring CCloudLogin::GetUserId(const std::wstring& domain) const
{
    CString userId;
    LoginExtGetUserId(m_hTable, domain, &userId);
    return userId.GetString();
}

bool CCloudLogin::ShowLoginDialog(const std::wstring& domain) const
{
    CWndRef parent(HostAppGetMainWindow());
    const int outcome = LoginExtShowLoginDialog(m_hTable, domain, &parent);
    if (outcome != kLoginSignedIn && outcome != kLoginAlreadySignedIn)
        return false;
    return !GetUserEmailToken(domain.empty() ? GetDomain() : domain).email.empty();
}

void CCloudLogin::ShowSignUp() const
{
    CWndRef parent(HostAppGetMainWindow());
    LoginExtShowSignUp(m_hTable, &parent);
}

std::optional<std::wstring> CCloudLogin::GetWebServiceURLByDomain(const std::wstring& domain,
                                                                  const std::wstring& email,
                                                                  const std::wstring& key) const
{
    if (domain.empty() || email.empty() || key.empty())
        return std::nullopt;
    CString url;
    if (LoginExtGetWebServiceUrlForUser.IsIn(m_hTable) &&
        !LoginExtGetWebServiceUrlForUser(m_hTable, domain, email, key, &url))
        return std::nullopt;
    return url.GetString();
}

std::wstring CCloudLogin::GetWebServiceURL(const std::wstring& domain, const std::string& key) const
{
    CString url;
    LoginExtGetWebServiceUrl(m_hTable, domain, key.c_str(), &url);
    return url.GetString();
}

bool CCloudLogin::IsBearerSupported(const std::wstring& domain) const
{
    return LoginExtIsBearerSupported(m_hTable, domain);
}

std::wstring CCloudLogin::GetUserTicket(const std::wstring& domain, const CloudCredentials& user,
                                        const std::wstring& returnUrl) const
{
    CString ticket;
    LoginExtGetUserTicket(m_hTable, domain, user.token, user.email, returnUrl, &ticket);
    return ticket.GetString();
}

bool CCloudLogin::UploadCloudData(const std::wstring& domain, const std::wstring& token,
                                  const std::wstring& contentType, const std::wstring& data,
                                  std::wstring& result) const
{
    CString answer(result);
    const bool uploaded = LoginExtUploadData(m_hTable, domain, token, contentType, data, &answer);
    result = answer.GetString();
    return uploaded;
}
