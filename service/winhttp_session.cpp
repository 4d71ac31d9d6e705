#include "service/winhttp_session.h"

#include <mutex>

namespace {

constexpr DWORD kSecureProtocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1 |
                                   WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_1 |
                                   WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;

// Windows is done with a closed session at once. Wine is not while one of its threads waits for a
// silent server, but that thread has no callback left to call.
constexpr ULONGLONG kClosingGraceMs = 2000;

std::mutex g_closedLock;

HINTERNET OpenWithUsersProxy(const std::wstring& agent)
{
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG settings{};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&settings))
        settings = {};
    using GlobalText = WinHandle<wchar_t*, GlobalFree>;
    const GlobalText script(settings.lpszAutoConfigUrl);
    const GlobalText proxy(settings.lpszProxy);
    const GlobalText bypass(settings.lpszProxyBypass);

    return WinHttpOpen(agent.c_str(),
                       proxy ? WINHTTP_ACCESS_TYPE_NAMED_PROXY : WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                       proxy.get(), proxy ? bypass.get() : nullptr, WINHTTP_FLAG_ASYNC);
}

bool WaitForEvent(const KernelHandle& event, ULONGLONG milliseconds)
{
    return WaitForSingleObject(event.get(), static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

void KeepWinhttpLoaded()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"winhttp.dll", &module);
}

} // namespace

std::vector<std::unique_ptr<WinhttpSession::Remains>> WinhttpSession::s_closed;

WinhttpSession::~WinhttpSession()
{
    if (!m_hInternet)
        return;
    m_hInternet.reset();
    const std::lock_guard lock(g_closedLock);
    s_closed.push_back(std::move(m_pRemains));
    std::erase_if(s_closed, [](const auto& remains) { return WaitForEvent(remains->done, 0); });
}

bool WinhttpSession::Open(const std::wstring& agent)
{
    if (m_hInternet)
        return false;
    m_hInternet.reset(OpenWithUsersProxy(agent));
    if (!m_hInternet)
        return false;

    DWORD protocols = kSecureProtocols;
    WinHttpSetOption(Handle(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);

    // Set once the session's last callback has returned, which no callback can tell of itself.
    m_pRemains->done.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    HANDLE done = m_pRemains->done.get();
    WinHttpSetOption(Handle(), WINHTTP_OPTION_UNLOAD_NOTIFY_EVENT, &done, sizeof done);
    return true;
}

void WinhttpSession::KeepWhileInUse(std::shared_ptr<void> memory)
{
    m_pRemains->memory.push_back(std::move(memory));
}

void WinhttpSession::WaitForClosedSessions()
{
    const std::lock_guard lock(g_closedLock);
    const ULONGLONG deadline = GetTickCount64() + kClosingGraceMs;
    for (std::unique_ptr<Remains>& remains : s_closed) {
        if (!WaitForEvent(remains->done, deadline - std::min(deadline, GetTickCount64()))) {
            // What WinHTTP still uses has to outlive this library.
            (void)remains.release();
            KeepWinhttpLoaded();
        }
    }
    s_closed.clear();
}

bool WinhttpConnection::Open(const WinhttpSession& session, const std::wstring& url)
{
    // With no buffers and no flag, the parts point into the URL and keep their escapes.
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = MAXDWORD;
    if (url.empty() || !WinHttpCrackUrl(url.c_str(), 0, 0, &parts))
        return false;

    m_bSecure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    m_strObjectName.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    m_strObjectName.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    m_hInternet.reset(WinHttpConnect(session.Handle(), host.c_str(), parts.nPort, 0));
    return Handle() != nullptr;
}
