// The request for the JWT: on a worker when one is needed, and on a timer before it expires.

#include "plugin/app/app.h"
#include "plugin/base/json.h"
#include "plugin/base/wait.h"
#include "service/async_winhttp.h"
#include "service/cloud_query.h"
#include "service/periodic_timer.h"
#include "service/shutdown.h"
#include "service/user_info.h"

// False when the editor closes; otherwise the request has ended, with or without a JWT.
bool CUserInfo::FetchJwt()
{
    const auto runWorker = [this] {
        const std::shared_ptr<CWinThread> worker = StartJwtWorker();
        return worker && AwaitWorker(worker.get());
    };
    if (!runWorker())
        return false;
    // A worker that was already running may have asked for the previous user.
    return Guarded(m_strRequestToken) == Guarded(m_strUserToken) || runWorker();
}

// Callers that overlap share the one that runs. Null once the application is shutting down.
std::shared_ptr<CWinThread> CUserInfo::StartJwtWorker()
{
    const std::lock_guard lock(m_mutexJwt);
    if (theApp.m_bShuttingDown)
        return nullptr;
    if (!IsThreadRunning(m_pJwtThread.get()))
        m_pJwtThread = StartWorkerThread<JwtRequestThreadProc>(this);
    return m_pJwtThread;
}

UINT CUserInfo::JwtRequestThreadProc(void* account)
{
    static_cast<CUserInfo*>(account)->SendJwtRequest(false);
    return 0;
}

void CUserInfo::SendJwtRequest(bool asynchronous)
{
    std::unique_lock lock(m_csJwt);
    const std::wstring url = m_strJwtUrl;
    const std::wstring token = m_strUserToken;
    lock.unlock();
    if (url.empty())
        return;

    if (!m_pHttp)
        m_pHttp = std::make_unique<CAsyncWinhttp>(kHttpUserAgent);
    // This drops an earlier request, whose reply must not be taken for this one's.
    const bool connected = m_pHttp->Connect(url, HostCallback<OnJwtResponse>, kHttpNoTimeout);

    lock.lock();
    m_strRequestToken = token;
    m_nJwtStatus = 0;
    lock.unlock();
    if (connected)
        m_pHttp->SendRequest(GetCloudHeaders(), {}, L"GET", asynchronous);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the shape of an HttpCompletionCallback.
void CUserInfo::OnJwtResponse(std::wstring text, int status)
{
    const JsonView reply = JsonView::ParseObject(text);
    const bool refused = reply["ret"].Integer() != 0;
    const std::wstring jwt = reply["data"]["jwt"].Text();
    const bool failed = refused || !reply.IsSound();
    if (failed)
        WriteLog(L"%s", WithoutCloudSecrets(text));

    CUserInfo& account = *GetInstance();
    const std::lock_guard lock(account.m_csJwt);
    if (account.m_strJwtUrl.empty() || account.m_strRequestToken != account.m_strUserToken)
        return;
    if (!reply.IsObject())
        account.m_nJwtStatus = status;
    else if (!failed && reply["data"].IsObject())
        account.m_strJwt = jwt;
}

void CUserInfo::StartJwtTimer()
{
    const std::lock_guard lock(m_csJwt);
    if (theApp.m_bShuttingDown)
        return;
    if (!m_pJwtTimer)
        m_pJwtTimer = std::make_unique<PeriodicTimer>(HostCallback<JwtRefreshTimerProc>);
    m_pJwtTimer->Start(m_jwtRefreshPeriod);
}

void CUserInfo::JwtRefreshTimerProc()
{
    GetInstance()->RefreshJwtAsync();
}

void CUserInfo::RefreshJwtAsync()
{
    const std::lock_guard lock(m_mutexJwt);
    // A running worker is about to bring a new JWT anyway.
    if (!IsThreadRunning(m_pJwtThread.get()))
        SendJwtRequest(true);
}

// The application is shutting down, so neither the timer nor a worker starts again.
void CUserInfo::Shutdown()
{
    std::unique_lock fields(m_csJwt);
    std::unique_ptr<PeriodicTimer> timer = std::move(m_pJwtTimer);
    fields.unlock();
    timer.reset();

    const std::lock_guard lock(m_mutexJwt);
    JoinThread(m_pJwtThread.get());
    m_pJwtThread.reset();
    m_pHttp.reset();
    ForgetJwt();
}
