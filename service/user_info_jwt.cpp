// The road from the host's sign-in to a JWT.

#include "plugin/app/app.h"
#include "plugin/app/wait_cursor.h"
#include "service/cloud_query.h"
#include "service/periodic_timer.h"
#include "service/user_info.h"

std::wstring CUserInfo::GetJwt() const
{
    return Guarded(m_strJwt);
}

int CUserInfo::GetJwtStatus() const
{
    return Guarded(m_nJwtStatus);
}

std::wstring CUserInfo::GetJwtData()
{
    const std::wstring jwt = GetJwt();
    return jwt.empty() ? InitAndGetJwt(false, L"GetJwtData") : jwt;
}

std::wstring CUserInfo::DoLoginAndGetJwtData()
{
    std::wstring jwt = GetJwt();
    if (jwt.empty())
        return InitAndGetJwt(true, L"GetJwtData");
    if (!CheckIfChangedUser())
        return jwt;
    ClearUserInfo();
    return InitAndGetJwt(true, L"CheckIfChangedUser");
}

std::wstring CUserInfo::InitAndGetJwt(bool interactive, const wchar_t* reason)
{
    if (InitJwtByLoginToken(interactive))
        return GetJwt();
    WriteLog(L"CVelmorSignApp::DoLoginAndGetJwtData End, %s - InitJwtByLoginToken Failed.", reason);
    return {};
}

bool CUserInfo::InitJwtByLoginToken(bool interactive)
{
    if (!theApp.m_pCloudLogin) {
        WriteLog(L"CVelmorSignApp::InitJwtByLoginToken End, m_pCloudLogin is nullptr.");
        return false;
    }
    const WaitCursor cursor;
    const std::optional<std::wstring> token = SettleSignIn(interactive);
    if (!token || theApp.m_bShuttingDown)
        return false;
    TakeUserToken(*token);
    if (!BuildServiceUrls(*token) || !FetchJwt())
        return false;

    WriteLog(L"CUserInfo::InitJwtByLoginToken: %s", WithoutCloudSecrets(Guarded(m_strJwtUrl)));
    if (GetJwt().empty()) {
        WriteLog(L"CVelmorSignApp::InitJwtByLoginToken GetJwtData Empty");
        return false;
    }
    StartJwtTimer();
    WriteLog(L"CVelmorSignApp::InitJwtByLoginToken End");
    return true;
}

// The token to go on with, which is empty when a sign-in under way did not complete in time.
std::optional<std::wstring> CUserInfo::SettleSignIn(bool interactive) const
{
    CCloudLogin& login = *theApp.m_pCloudLogin;
    const std::wstring domain = GetCloudDomain();
    if (domain.empty()) {
        WriteLog(L"CVelmorSignApp::InitJwtByLoginToken domain Empty");
    } else {
        WriteLog(L"CVelmorSignApp::InitJwtByLoginToken domain:%s", domain);
        login.WaitForDomain(domain);
    }

    const CloudCredentials user = AwaitCredentials(domain, L"InitJwtByLoginToken");
    if (!user.token.empty() || login.IsLoggedIn(domain))
        return user.token;
    return interactive ? SignInByDialog() : std::nullopt;
}

std::optional<std::wstring> CUserInfo::SignInByDialog() const
{
    theApp.m_pCloudLogin->ShowLoginDialog({});
    if (theApp.m_bShuttingDown)
        return std::nullopt;
    const std::wstring token = GetCurCredentials().token;
    if (token.empty()) {
        WriteLog(L"NotAutoSignIn m_pCloudLogin->GetUserEmailToken Empty");
        return std::nullopt;
    }
    WriteLog(L"InitJwtByLoginToken endPoint: %s", GetCloudDomain());
    return token;
}

// What was obtained with another token goes.
void CUserInfo::TakeUserToken(const std::wstring& token)
{
    const std::lock_guard lock(m_csJwt);
    if (token.empty() || token != m_strUserToken) {
        m_strJwt.clear();
        m_strJwtUrl.clear();
        m_strUserInfoUrl.clear();
    }
    m_strUserToken = token;
}

bool CUserInfo::HoldsUserToken() const
{
    return !Guarded(m_strUserToken).empty();
}

bool CUserInfo::BuildServiceUrls(const std::wstring& token)
{
    const std::wstring jwtService = GetWebServiceURL("vcp_users_jwt");
    if (jwtService.empty()) {
        WriteLog(L"m_pCloudLogin->GetWebServiceURL ByDomain vcp_users_jwt Empty");
        return false;
    }
    const bool bearer = IsBearerTokenSupported();
    WriteLog(L"Get JWT URL: [%s], bSuppotr = %d", jwtService, bearer);
    const std::wstring tokenQuery = bearer ? L"" : L"&access-token=" + token;
    const std::wstring jwtUrl = jwtService + L"?usedFor=VelmorSign" + tokenQuery;
    WriteLog(L"Get JwtRequest URL: [%s]", WithoutCloudSecrets(jwtUrl));

    const std::wstring userService = GetWebServiceURL("vcp_get_users_by_jwt");
    if (userService.empty()) {
        WriteLog(L"m_pCloudLogin->GetWebServiceURLByDomain vcp_get_users_by_jwt Empty");
        return false;
    }
    const std::wstring userUrl = userService + kJwtQueryTemplate + tokenQuery;
    WriteLog(L"Get UserInfo URL: [%s]", WithoutCloudSecrets(userUrl));

    const std::lock_guard lock(m_csJwt);
    // Another thread may have reset the account meanwhile, for this user or for the next.
    if (!m_strUserToken.empty() && m_strUserToken != token)
        return false;
    m_strUserToken = token;
    m_strJwtUrl = jwtUrl;
    m_strUserInfoUrl = userUrl;
    return true;
}

void CUserInfo::ForgetJwt()
{
    TakeUserToken({});
    const std::lock_guard lock(m_csJwt);
    if (m_pJwtTimer)
        m_pJwtTimer->Stop();
}
