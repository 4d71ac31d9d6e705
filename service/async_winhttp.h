// The plug-in's one HTTP client. It interprets nothing: no status is a failure to it, and it
// parses no body and repeats no request. Escapes in a URL reach the server as they are written.
//
// A client has no lock: threads that share one order their calls themselves. It may be reused or
// destroyed while its request runs. That request is then dropped and its callback is not called;
// a callback that has already begun is waited for, so hold no lock that the callback takes.

#pragma once

#include <cstdint>
#include <memory>
#include <string>

class WinhttpConnection;
class WinhttpRequest;
class WinhttpSession;

inline constexpr wchar_t kHttpUserAgent[] = L"VelmorSign";
inline constexpr uint32_t kHttpNoTimeout = UINT32_MAX;

inline constexpr int kHttpNoRequest = -1;
inline constexpr int kHttpOk = 200;
inline constexpr int kHttpUnauthorized = 401;

// The status is the HTTP status or, with an empty text, the WinHTTP code of a request error.
using HttpCompletionCallback = void (*)(std::wstring text, int status);

// The bytes of a request. Copies share them, as they may be a whole document.
class HttpBody {
public:
    HttpBody(std::string bytes = {}) : m_pBytes(std::make_shared<std::string>(std::move(bytes))) {}

    const std::string& bytes() const { return *m_pBytes; }

private:
    std::shared_ptr<const std::string> m_pBytes;
};

class CAsyncWinhttp {
public:
    explicit CAsyncWinhttp(const std::wstring& agent);
    CAsyncWinhttp(const CAsyncWinhttp&) = delete;
    CAsyncWinhttp& operator=(const CAsyncWinhttp&) = delete;
    ~CAsyncWinhttp();

    // The callback may be null. The time-out limits each phase, the wait for the reply included.
    bool Connect(const std::wstring& url, HttpCompletionCallback callback, uint32_t timeoutMs);

    // `headers` are lines that end in CRLF, which the last may lack. False when nothing was sent,
    // as is the case once the application is shutting down. A synchronous request blocks, without
    // dispatching messages, and calls the callback on this thread; an asynchronous one calls it
    // on a thread of WinHTTP's.
    bool SendRequest(const std::wstring& headers, const HttpBody& body, const wchar_t* verb,
                     bool asynchronous);

    // The status of the last request, 0 when that was not sent. With no request at all it is
    // kHttpNoRequest, and `text` is left alone.
    int GetResult(std::wstring& text) const;

    // Drops the running requests of all clients; whoever waits for one goes on with the status
    // ERROR_WINHTTP_OPERATION_CANCELLED. Set theApp.m_bShuttingDown first, and no other starts.
    // [any thread]
    static void CancelAllRequests();

    // The last step of unloading, after every client is destroyed: from its return on, WinHTTP
    // runs none of this library's code.
    static void WaitForCallbacks();

private:
    void StopRequest();
    void DropRequest();

    HttpCompletionCallback m_pfnCallback = nullptr;
    uint32_t m_nTimeoutMs = kHttpNoTimeout;
    std::unique_ptr<WinhttpSession> m_pSession;
    std::unique_ptr<WinhttpConnection> m_pConnection;
    std::shared_ptr<WinhttpRequest> m_pRequest;
};
