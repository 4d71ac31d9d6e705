// The account: who is signed in to the host's cloud, in which region, with which JWT, and for which
// company. Every other folder reaches the account through this one object.
//
// Any thread may call it, but what can show a dialog (`interactive`, DoLoginAndGetJwtData,
// EnsureSignedIn, ChooseCompany, an empty `currentId`) belongs to the UI thread. Fetching the JWT
// or the companies dispatches the caller's messages, and fails quietly when the editor closes
// meanwhile.

#pragma once

#include "platform/mfc/mutex.h"
#include "service/cloud_login.h"
#include "service/user_account_entry.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CAsyncWinhttp;
class CWinThread;
class PeriodicTimer;
struct AccountFetchJob;

struct UserProfile {
    std::wstring email;
    std::wstring accountId;
    std::wstring displayName;
    std::wstring initials;
};

class CUserInfo {
public:
    static CUserInfo* GetInstance();

    // --- Who is signed in (user_info.cpp)

    // The domain of the sign-in, or else the platform's default one.
    std::wstring GetCloudDomain() const;
    std::wstring GetCurUserEmail() const;
    std::wstring GetCurUserToken() const;
    std::optional<UserProfile> GetCurUserProfile() const;
    bool IsUserSignedIn() const;
    // Shows the host's sign-in dialog when nobody is.
    bool EnsureSignedIn() const;
    // True when the cloud holds another token than the one that the JWT was fetched with.
    bool CheckIfChangedUser() const;
    // Forgets the JWT, and the service client's access token and domain.
    void ClearUserInfo();
    // For the unload, after BeginShutdown: leaves no timer, worker or request of the account.
    void Shutdown();

    // --- Region and tenant (user_info_region.cpp)

    // Blocks for the region look-up. False when nobody is signed in or the look-up cannot connect;
    // `domain` is a built-in endpoint then.
    bool GetVelmorSignDomain(std::wstring& domain) const;
    // "us" when none is recorded.
    std::wstring GetUserRegion(const std::wstring& domain, const std::wstring& email) const;
    std::wstring GetEnterpriseTenantDomain() const;
    std::wstring GetEnterpriseTenantId(const std::wstring& domain) const;
    bool IsEnterpriseUser() const;
    // "&enterpriseId=ID", or the empty text.
    std::wstring GetEnterpriseIdQuery() const;

    // --- The cloud's web services (user_info_web.cpp)

    // The address comes from a server: never use it as a format.
    std::wstring GetWebServiceURL(const std::string& key) const;
    bool IsBearerTokenSupported() const;
    // The Authorization line with its CRLF; empty when no token is known.
    std::wstring GetTokenHeader() const;
    // Signs the user in to one web page; empty on failure.
    std::wstring GetCurUserTicket(const std::wstring& returnUrl) const;

    // --- The JWT, which is empty when there is none (user_info_jwt.cpp, user_info_jwt_request.cpp)

    // The one that is held; nothing is fetched.
    std::wstring GetJwt() const;
    // Fetches one when none is held, without any dialog.
    std::wstring GetJwtData();
    // The same for whoever is signed in now, with the sign-in dialog when nobody is.
    std::wstring DoLoginAndGetJwtData();
    // The status of the last JWT request if its reply was no JSON object, else 0.
    int GetJwtStatus() const;
    bool InitJwtByLoginToken(bool interactive);

    // Holds from the next JWT on.
    std::chrono::milliseconds m_jwtRefreshPeriod = std::chrono::minutes(25);

    // --- The company (user_info_company.cpp, user_info_fetch.cpp)

    // From the cache, or resolved when that is stale. `companyId` may be empty on success.
    bool GetCompanyId(std::wstring& companyId, bool interactive);
    // Fetches the companies, picks one and caches it. With a `currentId` nothing is shown, and that
    // company is kept while the user has it. A failure leaves `companyId` alone.
    bool ResolveCompanyId(std::wstring& companyId, const std::wstring& currentId,
                          bool chooseEvenOne);
    // Asks among the companies last fetched for this user, and caches the answer. Empty, with
    // nothing shown, when there are none.
    std::wstring ChooseCompany();

    // --- Its cache in the preferences, one to an e-mail (user_info_cache.cpp)

    std::wstring GetCachedCompanyId() const;
    int GetCachedCompanyCount() const;
    bool IsCompanyCacheStale() const;
    void SaveCompanyCache(const std::wstring& companyId, int count) const;

private:
    CUserInfo();
    ~CUserInfo();

    std::wstring GetDefaultDomain() const;
    CloudCredentials GetCurCredentials() const;
    CloudCredentials AwaitCredentials(const std::wstring& domain, const wchar_t* caller) const;
    // The tenant's domain, or else the cloud's.
    std::wstring GetWebServiceDomain() const;
    // The Accept line and the token's, as the cloud's web services take them.
    std::wstring GetCloudHeaders() const;

    std::optional<std::wstring> SettleSignIn(bool interactive) const;
    std::optional<std::wstring> SignInByDialog() const;
    void TakeUserToken(const std::wstring& token);
    // Whether anything has been obtained for a user: the token that a JWT was asked with.
    bool HoldsUserToken() const;
    bool BuildServiceUrls(const std::wstring& token);
    std::wstring InitAndGetJwt(bool interactive, const wchar_t* reason);
    void ForgetJwt();

    bool FetchJwt();
    std::shared_ptr<CWinThread> StartJwtWorker();
    void SendJwtRequest(bool asynchronous);
    void StartJwtTimer();
    void RefreshJwtAsync();
    static UINT JwtRequestThreadProc(void* account);
    static void JwtRefreshTimerProc();
    static void OnJwtResponse(std::wstring text, int status);

    std::wstring BuildUserQueryUrl(const std::wstring& jwt) const;
    bool FetchAccounts(const std::wstring& email, const std::wstring& url,
                       std::vector<UserAccountEntry>& accounts, std::wstring& message);
    static UINT FetchAccountsThreadProc(void* job);
    bool GetEnterpriseCompanyId(AccountFetchJob& job) const;

    template <class Value>
    Value Guarded(const Value& member) const
    {
        const std::lock_guard lock(m_csJwt);
        return member;
    }

    // Neither lock is held while messages are dispatched, where a handler could wait for a thread
    // that wants it. m_mutexJwt is taken first.

    // Guards the members up to m_mutexJwt.
    mutable std::mutex m_csJwt;
    std::vector<UserAccountEntry> m_vecAccounts;
    std::wstring m_strAccountsEmail; // whose they are
    std::wstring m_strJwt;
    std::wstring m_strUserToken;
    // What m_strUserToken was when the last JWT request left, which tells whose its reply is.
    std::wstring m_strRequestToken;
    std::wstring m_strJwtUrl;
    std::wstring m_strUserInfoUrl;
    int m_nJwtStatus = 0;
    std::unique_ptr<PeriodicTimer> m_pJwtTimer;

    // Guards these two. The client is the worker's alone while that runs.
    CMutex m_mutexJwt;
    std::shared_ptr<CWinThread> m_pJwtThread;
    std::unique_ptr<CAsyncWinhttp> m_pHttp;

    std::atomic<bool> m_bPostCompanyCount = true;
};
