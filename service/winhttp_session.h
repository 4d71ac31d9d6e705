// The WinHTTP session and connection behind a CAsyncWinhttp; no other class uses them.

#pragma once

#include "plugin/base/win_handles.h"

#include <winhttp.h>

#include <string>
#include <vector>

class WinhttpHandle {
public:
    virtual ~WinhttpHandle() = default;

    HINTERNET Handle() const { return m_hInternet.get(); }

protected:
    WinHandle<HINTERNET, WinHttpCloseHandle> m_hInternet;
};

class WinhttpSession : public WinhttpHandle {
public:
    ~WinhttpSession() override;

    // Asynchronous, and through the user's manual proxy when there is one.
    bool Open(const std::wstring& agent);

    // Keeps memory that WinHTTP may still read or write until it is done with this session, which
    // can be later than the end of this object.
    void KeepWhileInUse(std::shared_ptr<void> memory);

    // Waits until WinHTTP is done with every session that has been destroyed.
    static void WaitForClosedSessions();

private:
    struct Remains {
        KernelHandle done;
        std::vector<std::shared_ptr<void>> memory;
    };

    // Of the destroyed sessions that WinHTTP was not done with when last asked.
    static std::vector<std::unique_ptr<Remains>> s_closed;

    std::unique_ptr<Remains> m_pRemains = std::make_unique<Remains>();
};

class WinhttpConnection : public WinhttpHandle {
public:
    bool Open(const WinhttpSession& session, const std::wstring& url);

    bool IsSecure() const { return m_bSecure; }
    // Path and query.
    const std::wstring& ObjectName() const { return m_strObjectName; }

private:
    bool m_bSecure = false;
    std::wstring m_strObjectName;
};
