// The account's life, and who is signed in.

#include "service/user_info.h"

#include "platform/sdk/account.h"
#include "plugin/app/app.h"
#include "service/async_winhttp.h"
#include "service/cloud_pltfm.h"
#include "service/esign_api.h"
#include "service/periodic_timer.h"

namespace {

// A surrogate pair is one character.
std::wstring FirstCharacter(const std::wstring& name)
{
    // substr clamps the count to the length, so an empty name gives an empty text.
    return name.substr(0, !name.empty() && IS_HIGH_SURROGATE(name[0]) ? 2 : 1);
}

} // namespace

CUserInfo::CUserInfo() = default;
CUserInfo::~CUserInfo() = default;

// The one instance is built on the first call, which C++ guards against several threads arriving
// at once.
CUserInfo* CUserInfo::GetInstance()
{
    static CUserInfo instance;
    return &instance;
}

std::wstring CUserInfo::GetDefaultDomain() const
{
    return theApp.m_pCloudPltfm ? theApp.m_pCloudPltfm->GetDefaultDomain() : std::wstring();
}

// The sign-in's own domain comes first and the platform's default second. Empty when neither is
// there.
std::wstring CUserInfo::GetCloudDomain() const
{
    const std::wstring domain = theApp.m_pCloudLogin ? theApp.m_pCloudLogin->GetDomain() : L"";
    return domain.empty() ? GetDefaultDomain() : domain;
}

CloudCredentials CUserInfo::GetCurCredentials() const
{
    const CCloudLogin* const login = theApp.m_pCloudLogin.get();
    return login ? login->GetUserEmailToken(GetCloudDomain()) : CloudCredentials();
}

std::wstring CUserInfo::GetCurUserEmail() const
{
    return GetCurCredentials().email;
}

// Uses the sign-in's own domain without falling back to the default one, unlike GetCurCredentials.
std::wstring CUserInfo::GetCurUserToken() const
{
    const CCloudLogin* const login = theApp.m_pCloudLogin.get();
    return login ? login->GetUserEmailToken(login->GetDomain()).token : std::wstring();
}

std::optional<UserProfile> CUserInfo::GetCurUserProfile() const
{
    // The host is asked for its account only when the plug-in has a sign-in object.
    const HostAccount account = theApp.m_pCloudLogin ? HostAccountGetCurrent() : nullptr;
    HostWideStringGuard domain, email, accountId, firstName, lastName;
    if (!account || !HostAccountGetProfile(account, domain.put(), email.put(), accountId.put(),
                                           firstName.put(), lastName.put()))
        return std::nullopt;

    UserProfile profile{
        .email = email.str(),
        .accountId = accountId.str(),
        .displayName = firstName.str() + lastName.str(),
        .initials = FirstCharacter(firstName.str()) + FirstCharacter(lastName.str()),
    };
    // Takes the part before the "@". Without one, find gives npos and the whole email stays.
    if (profile.displayName.empty())
        profile.displayName = profile.email.substr(0, profile.email.find(L'@'));
    return profile;
}

// Either sign is enough: the sign-in reports the domain as logged in, or it holds a token for it.
bool CUserInfo::IsUserSignedIn() const
{
    const CCloudLogin* const login = theApp.m_pCloudLogin.get();
    return login && (login->IsLoggedIn(GetCloudDomain()) || !GetCurCredentials().token.empty());
}

bool CUserInfo::EnsureSignedIn() const
{
    const CCloudLogin* const login = theApp.m_pCloudLogin.get();
    if (!login)
        return false;
    if (!GetCurUserToken().empty())
        return true;
    // The dialog appears only when the domain is not logged in. Logged in but without a token
    // gives false, with no dialog.
    return !login->IsLoggedIn(login->GetDomain()) && login->ShowLoginDialog({});
}

// Compares the token now held for the default domain with the one remembered in m_strUserToken.
// Without a sign-in object or a default domain the user counts as unchanged, so JwtOfCurrentUser
// goes on with the JWT it has.
bool CUserInfo::CheckIfChangedUser() const
{
    const std::wstring domain = GetDefaultDomain();
    return theApp.m_pCloudLogin && !domain.empty() &&
           theApp.m_pCloudLogin->GetUserEmailToken(domain).token != Guarded(m_strUserToken);
}

void CUserInfo::ClearUserInfo()
{
    ForgetJwt();
    // The access token and the domain came from the JWT just forgotten, so they go with it. The
    // call takes the lock of ESignNimbraAPI, which the caller must not hold.
    ESignNimbraAPI::GetInstance()->ClearTokenAndDomain();
    m_bPostCompanyCount = true;
}
