/*
 * Runs an asynchronous HTTP request as a chain of WinHTTP notifications, each of which starts the
 * next step. After Create, Open and Send, the chain goes from the sent request to the headers,
 * then alternates between asking for data and reading it until none is left, decodes the text and
 * ends. Notify finds the request by its number and lets a notification through only while the
 * state is Running. Both End and Close set the event that WaitForEnd waits for, after which
 * GetResult gives the text and status.
 */
#include "service/winhttp_request.h"

#include "plugin/app/app.h"

#include <map>

namespace {

// Incremented before use, so the first request gets 1 and no request gets 0. A handle has context
// 0 until Send passes the number, so earlier notifications find no request.
std::atomic<DWORD_PTR> g_lastId = 0;
// Guards the map alone. A request's destructor takes it, so the last reference to a request must
// not be dropped while it is held.
std::mutex g_requestsLock;
std::map<DWORD_PTR, std::weak_ptr<WinhttpRequest>> g_requests;

std::shared_ptr<WinhttpRequest> FindRequest(DWORD_PTR id)
{
    const std::lock_guard lock(g_requestsLock);
    const auto found = g_requests.find(id);
    // Null both for an unknown number and for a request whose last owner has let go but which is
    // not yet erased.
    return found == g_requests.end() ? nullptr : found->second.lock();
}

// Wine has codes of its own for a time-out and for a certificate that fails the checks.
DWORD UsualErrorCode(DWORD error)
{
    switch (error) {
    case WSAETIMEDOUT:
        return ERROR_WINHTTP_TIMEOUT;
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
        return ERROR_WINHTTP_SECURE_FAILURE;
    default:
        return error;
    }
}

std::wstring DecodeUpToFirstZero(const char* utf8)
{
    const int size = static_cast<int>(strlen(utf8));
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so this is large enough: two
    // bytes can give one unit, and four give two. The resize then trims it to the units written.
    std::wstring text(size, L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, utf8, size, text.data(), size));
    return text;
}

HRESULT LogLastError(LogFormat format)
{
    // Read before WriteLog, whose own calls could replace the last error.
    const DWORD error = GetLastError();
    WriteLog(format, error);
    return HRESULT_FROM_WIN32(error);
}

} // namespace

WinhttpRequest::WinhttpRequest(HttpCompletionCallback callback)
    : m_nId(++g_lastId), m_pfnCallback(callback),
      m_hEnded(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
}

std::shared_ptr<WinhttpRequest> WinhttpRequest::Create(HttpCompletionCallback callback)
{
    // Declared before the lock. If the insertion throws, the lock is released before the request's
    // destructor asks for it.
    std::shared_ptr<WinhttpRequest> request(new WinhttpRequest(callback));
    const std::lock_guard lock(g_requestsLock);
    g_requests[request->m_nId] = request;
    return request;
}

WinhttpRequest::~WinhttpRequest()
{
    Close();
    const std::lock_guard lock(g_requestsLock);
    g_requests.erase(m_nId);
}

void WinhttpRequest::CloseAll()
{
    // Works on a copy, without the lock. The pointer taken in the loop may turn out to be the last
    // owner, and the destructor that then runs would deadlock on the lock.
    const auto requests = [] {
        const std::lock_guard lock(g_requestsLock);
        return g_requests;
    }();
    for (const auto& entry : requests) {
        if (const auto request = entry.second.lock())
            request->Close();
    }
}

bool WinhttpRequest::Open(const WinhttpConnection& connection, const wchar_t* verb,
                          uint32_t timeoutMs)
{
    // CloseAll follows the flag, so a request either is refused here or is found by it.
    const std::lock_guard lock(m_lock);
    // Without its event a request could never be waited for, so it is refused as well.
    return !theApp.m_bShuttingDown && m_hEnded && Attach(connection, verb, timeoutMs) == S_OK;
}

HRESULT WinhttpRequest::Attach(const WinhttpConnection& connection, const wchar_t* verb,
                               uint32_t timeoutMs)
{
    m_hInternet.reset(WinHttpOpenRequest(connection.Handle(), verb, connection.ObjectName().c_str(),
                                         nullptr, WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                         connection.IsSecure() ? WINHTTP_FLAG_SECURE : 0));
    if (!m_hInternet)
        return LogLastError(L"if (!Attach(hRequest)) code = %d");
    // Installed before Send, so that the first notification of the chain is not missed.
    if (WinHttpSetStatusCallback(Handle(), Notify, WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS, 0) ==
        WINHTTP_INVALID_STATUS_CALLBACK)
        return LogLastError(L"WINHTTP_INVALID_STATUS_CALLBACK code = %d");

    DWORD policy = WINHTTP_AUTOLOGON_SECURITY_LEVEL_LOW;
    WinHttpSetOption(Handle(), WINHTTP_OPTION_AUTOLOGON_POLICY, &policy, sizeof policy);

    // The wait for the reply's headers has a limit apart from the four.
    int limit = static_cast<int>(timeoutMs);
    WinHttpSetTimeouts(Handle(), limit, limit, limit, limit);
    WinHttpSetOption(Handle(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &limit, sizeof limit);
    return S_OK;
}

bool WinhttpRequest::Send(const std::wstring& headers, const HttpBody& body)
{
    const std::lock_guard lock(m_lock);
    if (!m_hInternet)
        return false;
    if (!headers.empty() &&
        !WinHttpAddRequestHeaders(Handle(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                  WINHTTP_ADDREQ_FLAG_ADD))
        return false;

    // Kept in the member because WinHTTP reads the body after this call has returned.
    m_body = body;
    // Set before the call because Notify drops everything that arrives in another state. If the
    // call fails, the state goes back, so that a later Close does not report a cancelled request.
    m_state = State::Running;
    const DWORD size = static_cast<DWORD>(m_body.bytes().size());
    if (WinHttpSendRequest(Handle(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                           const_cast<char*>(m_body.bytes().data()), size, size, m_nId))
        return true;
    m_state = State::Unsent;
    return false;
}

void WinhttpRequest::WaitForEnd() const
{
    // Does not take m_lock: the thread that ends the request needs it to get here.
    WaitForSingleObject(m_hEnded.get(), INFINITE);
}

int WinhttpRequest::GetResult(std::wstring& text) const
{
    const std::lock_guard lock(m_lock);
    text = m_strText;
    // An HTTP status such as 200 when the reply came through, or an error code such as 12002 for a
    // time-out.
    return m_nStatus;
}

void WinhttpRequest::Close()
{
    const std::lock_guard lock(m_lock);
    // A request that has already ended keeps its state and result, so closing it again, even from
    // its own callback, changes neither.
    if (m_state == State::Running) {
        m_state = State::CutOff;
        m_nStatus = ERROR_WINHTTP_OPERATION_CANCELLED;
    }
    if (m_hInternet)
        WinHttpSetStatusCallback(Handle(), nullptr, WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS, 0);
    m_hInternet.reset();
    SetEvent(m_hEnded.get());
}

bool WinhttpRequest::WasCutOff() const
{
    const std::lock_guard lock(m_lock);
    return m_state == State::CutOff;
}

void CALLBACK WinhttpRequest::Notify(HINTERNET, DWORD_PTR id, DWORD notification, void* information,
                                     DWORD length)
{
    // Declared before the lock, so the mutex outlives its guard even if this is the last
    // reference.
    const std::shared_ptr<WinhttpRequest> request = FindRequest(id);
    if (!request)
        return;
    const std::lock_guard lock(request->m_lock);
    try {
        // Tested under the lock: a notification that waited while Close ran finds the request cut
        // off and does nothing.
        if (request->m_state == State::Running)
            request->OnCallback(notification, information, length);
    } catch (const std::exception&) {
        // No exception may pass into WinHTTP, which called this function. One thrown by the
        // completion callback comes after the end, where Fail has no effect.
        request->Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
}

void WinhttpRequest::OnCallback(DWORD notification, const void* information, DWORD length)
{
    switch (notification) {
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        return OnSent();
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
        return OnHeaders();
    case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
        // Here the byte count lies behind the pointer, while a completed read gives it in the
        // length.
        return OnDataAvailable(*static_cast<const DWORD*>(information));
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
        return OnRead(length);
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
        return OnRequestError(static_cast<const WINHTTP_ASYNC_RESULT*>(information)->dwError);
    case WINHTTP_CALLBACK_STATUS_REDIRECT:
        return WriteLog(L"WINHTTP_CALLBACK_STATUS_REDIRECT");
    case WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE:
        return WriteLog(L"WINHTTP_CALLBACK_STATUS_WRITE_COMPLETE code = %d", GetLastError());
    default:
        return WriteLog(L"default: code = %d", GetLastError());
    }
}

void WinhttpRequest::OnSent()
{
    WriteLog(L"WinhttpRequest::OnCallback WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE");
    if (WinHttpReceiveResponse(Handle(), nullptr))
        return;
    const DWORD error = GetLastError();
    WriteLog(L"WinHttpReceiveResponse code = %d", error);
    Fail(error);
}

void WinhttpRequest::OnHeaders()
{
    m_nStatus = static_cast<int>(HeaderNumber(WINHTTP_QUERY_STATUS_CODE).value_or(0));
    m_nReceived = 0;
    AskForData();
}

void WinhttpRequest::AskForData()
{
    // In asynchronous mode the count arrives with the notification, hence the null.
    if (!WinHttpQueryDataAvailable(Handle(), nullptr))
        Fail(GetLastError());
}

void WinhttpRequest::OnDataAvailable(DWORD size)
{
    // With 8000 bytes received and 500 available, the buffer grows to 8500 and the read writes
    // from offset 8000. If only 300 arrive, the next call resizes from 8300. At size 0 this cuts
    // off what was not filled.
    m_buffer.resize(m_nReceived + size);
    if (size == 0)
        OnEndOfData();
    else if (!WinHttpReadData(Handle(), m_buffer.data() + m_nReceived, size, nullptr))
        Fail(GetLastError());
}

void WinhttpRequest::OnRead(DWORD size)
{
    if (size == 0)
        return End();
    m_nReceived += size;
    AskForData();
}

// A missing length counts as 0 and passes. If 1000 bytes were announced and 600 came, the request
// ends with an error and no text.
void WinhttpRequest::OnEndOfData()
{
    // A connection that closes early can look like the end of the data.
    if (m_nReceived < HeaderNumber(WINHTTP_QUERY_CONTENT_LENGTH).value_or(0))
        return OnRequestError(ERROR_WINHTTP_CONNECTION_ERROR);
    m_strText = DecodeUpToFirstZero(std::exchange(m_buffer, {}).c_str());
    End();
}

void WinhttpRequest::OnRequestError(DWORD error)
{
    WriteLog(L"WinhttpRequest::OnCallback WINHTTP_CALLBACK_STATUS_REQUEST_ERROR code=%d",
             UsualErrorCode(error));
    Fail(error);
}

std::optional<DWORD> WinhttpRequest::HeaderNumber(DWORD header) const
{
    DWORD number = 0;
    DWORD size = sizeof number;
    if (!WinHttpQueryHeaders(Handle(), header | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &number, &size, WINHTTP_NO_HEADER_INDEX))
        return std::nullopt;
    return number;
}

void WinhttpRequest::Fail(DWORD error)
{
    if (m_state != State::Running)
        return;
    // Replaces a status that the headers may already have set, so a reply that breaks off does not
    // look like a success.
    m_nStatus = static_cast<int>(UsualErrorCode(error));
    End();
}

void WinhttpRequest::End()
{
    // Notify holds m_lock throughout, so a Close on another thread waits until the callback has
    // returned. A waiter can wake before the callback has run, but GetResult blocks on the same
    // lock until it is over.
    m_state = State::Ended;
    SetEvent(m_hEnded.get());
    if (m_pfnCallback)
        m_pfnCallback(m_strText, m_nStatus);
}
