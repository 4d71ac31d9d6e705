// The cloud's web services: their addresses, and what proves the user to them.

#include "plugin/app/app.h"
#include "plugin/app/wait_cursor.h"
#include "plugin/base/settings.h"
#include "service/cloud_query.h"
#include "service/user_info.h"

// A tenant domain takes precedence over the cloud domain. The result can be empty when neither is
// set, so callers test it.
std::wstring CUserInfo::GetWebServiceDomain() const
{
    const std::wstring tenant = GetEnterpriseTenantDomain();
    return tenant.empty() ? GetCloudDomain() : tenant;
}

// Asks first with the cloud domain, the user's email and the key. Only when that lookup yields
// nothing does it fall back to the domain from GetWebServiceDomain, where a tenant takes
// precedence. Without a login object the URL is empty.
std::wstring CUserInfo::GetWebServiceURL(const std::string& key) const
{
    const CCloudLogin* const login = theApp.m_pCloudLogin.get();
    if (!login)
        return {};
    const auto url =
        login->GetWebServiceURLByDomain(GetCloudDomain(), GetCurUserEmail(), Utf8ToWString(key));
    return url ? *url : login->GetWebServiceURL(GetWebServiceDomain(), key);
}

bool CUserInfo::IsBearerTokenSupported() const
{
    const std::wstring domain = GetWebServiceDomain();
    return theApp.m_pCloudLogin && !domain.empty() &&
           theApp.m_pCloudLogin->IsBearerSupported(domain);
}

// The current user's token is tried first, then the one stored in m_strUserToken. If both are
// empty the result is empty too, so GetCloudHeaders returns its constant part alone. Otherwise the
// line ends in CRLF, as each HTTP header line must.
std::wstring CUserInfo::GetTokenHeader() const
{
    std::wstring token = GetCurUserToken();
    if (token.empty()) {
        WriteLog(L"CVelmorSignApp::GetTokenHeader End, user token is empty.");
        token = Guarded(m_strUserToken);
    }
    return token.empty() ? token : L"Authorization:Bearer " + token + L"\r\n";
}

std::wstring CUserInfo::GetCloudHeaders() const
{
    return kAcceptJsonHeader + GetTokenHeader();
}

// A user who is signed in but has no token yet is in the middle of the sign-in.
CloudCredentials CUserInfo::AwaitCredentials(const std::wstring& domain,
                                             const wchar_t* caller) const
{
    // Dereferenced without a test, so the caller has to make sure that the login object exists, as
    // GetCurUserTicket does.
    CCloudLogin& login = *theApp.m_pCloudLogin;
    CloudCredentials user = login.GetUserEmailToken(domain);
    if (user.token.empty() && login.IsLoggedIn(domain)) {
        const WaitCursor cursor;
        login.PrepareWait(domain);
        login.WaitForDomain(domain);
        // Read again because the first copy predates the wait. The token may still be empty, so
        // the caller has to check it.
        user = login.GetUserEmailToken(domain);
        WriteLog(L"%s endPoint: %s  userEmail:%s", caller, domain, user.email);
    }
    return user;
}

std::wstring CUserInfo::GetCurUserTicket(const std::wstring& returnUrl) const
{
    if (!theApp.m_pCloudLogin) {
        WriteLog(L"CVelmorSignApp::GetCurUserTicket End, m_pCloudLogin is nullptr.");
        return {};
    }
    const std::wstring domain = GetCloudDomain();
    if (domain.empty())
        WriteLog(L"CVelmorSignApp::GetCurUserTicket domain Empty");
    else
        WriteLog(L"CVelmorSignApp::GetCurUserTicket domain: %s", domain);

    const CloudCredentials user = AwaitCredentials(domain, L"GetCurUserTicket");
    if (user.token.empty() || user.email.empty()) {
        WriteLog(L"CVelmorSignApp::GetCurUserTicket End, user token or email is empty.");
        return {};
    }
    // An empty return URL is replaced by the home page from the settings.
    return theApp.m_pCloudLogin->GetUserTicket(
        domain, user, returnUrl.empty() ? ReadSetting(kSettingHomePage) : returnUrl);
}
