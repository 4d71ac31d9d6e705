#include "service/async_winhttp.h"

#include "service/winhttp_request.h"

CAsyncWinhttp::CAsyncWinhttp(const std::wstring& agent)
    : m_pSession(std::make_unique<WinhttpSession>())
{
    // Without a session no connection opens, which is where the caller learns of it.
    m_pSession->Open(agent);
}

CAsyncWinhttp::~CAsyncWinhttp()
{
    StopRequest();
}

void CAsyncWinhttp::StopRequest()
{
    OutputDebugStringW(L"StopRequest");
    DropRequest();
    m_pConnection.reset();
    m_pSession.reset();
}

void CAsyncWinhttp::DropRequest()
{
    if (!m_pRequest)
        return;
    m_pRequest->Close();
    if (m_pRequest->WasCutOff())
        m_pSession->KeepWhileInUse(m_pRequest);
    m_pRequest.reset();
}

bool CAsyncWinhttp::Connect(const std::wstring& url, HttpCompletionCallback callback,
                            uint32_t timeoutMs)
{
    // A request cannot outlast its connection.
    if (m_pRequest)
        m_pRequest->Close();
    m_pfnCallback = callback;
    m_nTimeoutMs = timeoutMs;
    m_pConnection = std::make_unique<WinhttpConnection>();
    return m_pConnection->Open(*m_pSession, url);
}

bool CAsyncWinhttp::SendRequest(const std::wstring& headers, const HttpBody& body,
                                const wchar_t* verb, bool asynchronous)
{
    if (!m_pConnection)
        return false;
    DropRequest();
    m_pRequest = WinhttpRequest::Create(asynchronous ? m_pfnCallback : nullptr);
    if (!m_pRequest->Open(*m_pConnection, verb, m_nTimeoutMs) || !m_pRequest->Send(headers, body))
        return false;
    if (asynchronous)
        return true;

    m_pRequest->WaitForEnd();
    if (m_pfnCallback) {
        std::wstring text;
        const int status = GetResult(text);
        m_pfnCallback(std::move(text), status);
    }
    return true;
}

int CAsyncWinhttp::GetResult(std::wstring& text) const
{
    return m_pRequest ? m_pRequest->GetResult(text) : kHttpNoRequest;
}

void CAsyncWinhttp::CancelAllRequests()
{
    WinhttpRequest::CloseAll();
}

void CAsyncWinhttp::WaitForCallbacks()
{
    WinhttpSession::WaitForClosedSessions();
}
