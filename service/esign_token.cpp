// The service's access token: obtained for the account's JWT, and kept in memory and in the
// preferences together with the user and the company that it stands for.

#include "plugin/app/app.h"
#include "plugin/base/messages.h"
#include "plugin/base/preferences.h"
#include "plugin/base/secrets.h"
#include "service/esign_api.h"
#include "service/rest_call.h"
#include "service/url_encode.h"
#include "service/user_info.h"

namespace {

constexpr wchar_t kCacheSection[] = L"VelmorSign\\Cache";
constexpr wchar_t kTokenKey[] = L"Token";
constexpr wchar_t kJwtRefused[] = L"Error in connection with velmor JWT";

// Not passed to Call, which would need a token first for a call with these defaults. RequestToken
// takes the name, endpoint and verb from it, and NoteBadStatus the treatment of the error text.
constexpr RestCall kTokenCall{
    .name = L"GetESignNimbraAccessToken",
    .endpoint = ApiEndpoint::AccessToken,
    .statusText = StatusText::ReplyOrUnknownIfEmpty,
};

// Whom a token obtained now would stand for.
std::wstring OwnerFor(const std::wstring& companyId)
{
    // Domain, email and company, each closed by a line break. The last break matters for the
    // prefix test in LoadToken: without it the owner for company "12" would also match the text
    // stored for company "123".
    const CUserInfo* account = CUserInfo::GetInstance();
    return account->GetCloudDomain() + L'\n' + account->GetCurUserEmail() + L'\n' + companyId +
           L'\n';
}

// Owner and token are protected as one text, so a token is never stored without the account it
// belongs to.
void StoreToken(const std::wstring& owner, const std::wstring& token)
{
    HostAppPrefSetString(kCacheSection, kTokenKey,
                         ProtectForUser(WStringToUtf8(owner + token)).c_str());
}

std::wstring LoadToken(const std::wstring& owner)
{
    const std::wstring stored =
        Utf8ToWString(UnprotectForUser(GetPrefString(kCacheSection, kTokenKey)));
    // A token stored for another domain, user or company counts as none. On a match, what follows
    // the owner is the token.
    return stored.starts_with(owner) ? stored.substr(owner.size()) : L"";
}

// The account goes on holding the previous user's JWT until somebody tells it of the change.
std::wstring JwtOfCurrentUser()
{
    CUserInfo* account = CUserInfo::GetInstance();
    std::wstring jwt = account->GetJwt();
    if (jwt.empty() || !account->CheckIfChangedUser())
        return jwt;
    // This also clears the access token and the domain and takes m_lock on the way, so the
    // function must be called without that lock held.
    account->ClearUserInfo();
    return account->GetJwtData();
}

} // namespace

// Makes at most two attempts. Only a refused JWT earns the second; any other failure returns its
// empty token at once.
std::wstring ESignNimbraAPI::GetESignNimbraAccessToken(bool forceRefresh)
{
    bool jwtRefused = false;
    std::wstring token = ObtainAccessToken(forceRefresh, jwtRefused);
    if (!jwtRefused)
        return token;
    // The result is not needed here, since ObtainAccessToken asks the account for its JWT again.
    CUserInfo::GetInstance()->GetJwtData();
    return ObtainAccessToken(forceRefresh, jwtRefused);
}

// Looks in memory first. Failing that, it exchanges the JWT, or takes the token from the
// preferences when the account has no JWT. Empty when none of these gives one.
std::wstring ESignNimbraAPI::ObtainAccessToken(bool forceRefresh, bool& jwtRefused)
{
    WriteLog(L"ESignNimbraAPI::GetESignNimbraAccessToken start");
    const std::wstring companyId = CUserInfo::GetInstance()->GetCachedCompanyId();
    const std::wstring owner = OwnerFor(companyId);
    {
        // The lock covers this check only. It must be released before the steps below, which wait
        // for the network and take it again themselves. Two threads that both find no token may
        // therefore both obtain one, and the later to finish is kept.
        const std::lock_guard lock(m_lock);
        // A change of user, domain or company makes the token in memory void even without
        // forceRefresh.
        if (forceRefresh || m_strTokenOwner != owner)
            m_strAccessToken.clear();
        if (!m_strAccessToken.empty())
            return m_strAccessToken;
    }

    const std::wstring jwt = JwtOfCurrentUser();
    const std::wstring token =
        jwt.empty() ? LoadToken(owner) : ExchangeJwt(jwt, companyId, jwtRefused);
    // A failure leaves the stored token and m_strTokenOwner unchanged.
    if (token.empty())
        return {};
    // Only a newly exchanged token is written; one that LoadToken gave is already there.
    if (!jwt.empty())
        StoreToken(owner, token);

    // Owner and token change under one lock, so no other thread can pair a new token with an old
    // owner.
    const std::lock_guard lock(m_lock);
    m_strTokenOwner = owner;
    return m_strAccessToken = token;
}

// Gives the token, or an empty text on failure. It sets `jwtRefused` only when a sound reply
// brings no token, so the caller must start it at false.
std::wstring ESignNimbraAPI::ExchangeJwt(const std::wstring& jwt, const std::wstring& companyId,
                                         bool& jwtRefused)
{
    const std::optional<HttpReply> reply = RequestToken(jwt, companyId);
    if (!reply)
        return {};
    WriteLog(L"ESignNimbraAPI::GetESignNimbraAccessToken  GetResponse finish");

    const JsonView json = JsonView::ParseObject(reply->text);
    std::wstring token = json["access_token"].Text();
    const std::wstring instanceUrl = json["instance_url"].Text();
    const std::wstring reason = token.empty() ? json["error_description"].Text() : L"";
    if (!json.IsSound())
        return {};

    if (token.empty()) {
        SetError(reason);
        jwtRefused = reason.starts_with(kJwtRefused);
        // Drops the refused JWT, so that the second attempt in GetESignNimbraAccessToken does not
        // send the same one again.
        if (jwtRefused)
            CUserInfo::GetInstance()->ClearUserInfo();
    } else if (instanceUrl.starts_with(L"https://") || instanceUrl.starts_with(L"http://")) {
        // Anything else would send every later request, the token's own included, nowhere, for
        // as long as the user stays signed in.
        const std::lock_guard lock(m_lock);
        // ends_with counts as 1 or 0, so one closing slash is cut: 20 characters with the slash
        // become 19, and without it stay 20.
        m_strDomain = instanceUrl.substr(0, instanceUrl.size() - instanceUrl.ends_with(L'/'));
    }
    return token;
}

std::optional<HttpReply> ESignNimbraAPI::RequestToken(const std::wstring& jwt,
                                                      const std::wstring& companyId)
{
    const std::wstring url = GetRequestURL(kTokenCall.endpoint);
    // Without a URL or a company nothing is sent, and the error text is left alone.
    if (url.empty() || companyId.empty())
        return std::nullopt;

    // The JWT travels in the URL in its encoded form, which is why WithoutSecrets removes that
    // form as well as the plain one.
    std::optional<HttpReply> reply = Exchange(
        kTokenCall.name,
        url + L"?velmor_access_token=" + UrlEncode(jwt) + L"&companyId=" + UrlEncode(companyId),
        kTokenCall.verb,
        L"app_id:" + GetAppId() + L"\r\nContent-Type:application/x-www-form-URLencoded\r\n");
    if (!reply)
        SetError(UnknownErrorText(0));
    else if (reply->status != kHttpOk)
        NoteBadStatus(kTokenCall, *reply);
    else
        return reply;
    return std::nullopt;
}

// Keeps the domain and the owner, so the next call obtains a new token for the same account.
void ESignNimbraAPI::ForgetAccessToken()
{
    const std::lock_guard lock(m_lock);
    m_strAccessToken.clear();
}

void ESignNimbraAPI::ClearTokenAndDomain()
{
    const std::lock_guard lock(m_lock);
    m_strAccessToken.clear();
    m_strDomain.clear();
}

std::wstring ESignNimbraAPI::WithoutSecrets(std::wstring text) const
{
    // Taken before the lock, so that m_lock is not held during a call into the account.
    const std::wstring jwt = CUserInfo::GetInstance()->GetJwt();
    const std::wstring encodedJwt = UrlEncode(jwt);
    const std::lock_guard lock(m_lock);
    for (const std::wstring& secret : {jwt, encodedJwt, m_strAccessToken})
        text = ReplaceAllText(std::move(text), secret, L"");
    return text;
}
