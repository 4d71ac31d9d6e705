// One request of a CAsyncWinhttp and its reply. [any thread]
//
// WinHTTP knows a request only by a number, so a late notification finds either a living request,
// which it keeps alive while it runs, or none.

#pragma once

#include "platform/mfc/mutex.h"
#include "service/async_winhttp.h"
#include "service/winhttp_session.h"

#include <mutex>
#include <optional>

class WinhttpRequest : public WinhttpHandle {
public:
    // The callback, if any, is called when the request ends by itself, on the thread that ends it.
    static std::shared_ptr<WinhttpRequest> Create(HttpCompletionCallback callback);
    static void CloseAll();
    ~WinhttpRequest() override;

    bool Open(const WinhttpConnection& connection, const wchar_t* verb, uint32_t timeoutMs);
    bool Send(const std::wstring& headers, const HttpBody& body);
    void WaitForEnd() const;
    int GetResult(std::wstring& text) const;

    // Ends a running request as cancelled. From its return on, no callback is called.
    void Close();
    // Whether it was closed while running, so that WinHTTP may still be using its buffers.
    bool WasCutOff() const;

private:
    enum class State { Unsent, Running, Ended, CutOff };

    explicit WinhttpRequest(HttpCompletionCallback callback);
    HRESULT Attach(const WinhttpConnection& connection, const wchar_t* verb, uint32_t timeoutMs);

    static void CALLBACK Notify(HINTERNET, DWORD_PTR id, DWORD notification, void* information,
                                DWORD length);
    void OnCallback(DWORD notification, const void* information, DWORD length);
    void OnSent();
    void OnHeaders();
    void OnDataAvailable(DWORD size);
    void OnRead(DWORD size);
    void OnEndOfData();
    void OnRequestError(DWORD error);
    void AskForData();
    std::optional<DWORD> HeaderNumber(DWORD header) const;
    void Fail(DWORD error);
    void End();

    const DWORD_PTR m_nId;
    const HttpCompletionCallback m_pfnCallback;
    const KernelHandle m_hEnded;

    // Guards the rest, and the handle. WinHTTP may notify from inside a call that is made to it.
    // Not a std::recursive_mutex: MinGW's threads never free what one of those allocates, nor the
    // event that a contended lock makes, and the caller and WinHTTP meet on this lock each request.
    mutable CMutex m_lock;
    State m_state = State::Unsent;
    HttpBody m_body;
    std::string m_buffer;
    size_t m_nReceived = 0;
    std::wstring m_strText;
    int m_nStatus = 0;
};
