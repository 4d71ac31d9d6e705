// The plug-in's one wrapper of the host's "login" table, and the waits for a sign-in to complete.
// Without the table nobody is signed in and every text is empty. [dialogs: UI thread; else any]

#pragma once

#include "platform/sdk/login.h"

#include <windows.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Both are empty when nobody is signed in.
struct CloudCredentials {
    std::wstring email;
    std::wstring token;
};

class CCloudLogin {
public:
    // Takes the table, which may be null, and registers the plug-in's callbacks with it.
    void Bind(HostHft table);

    // The domain on which the user is signed in.
    std::wstring GetDomain() const;
    bool IsLoggedIn(const std::wstring& domain) const;
    CloudCredentials GetUserEmailToken(const std::wstring& domain) const;
    std::wstring GetUserId(const std::wstring& domain) const;

    // True when a user is signed in afterwards. An empty domain stands for the host's default.
    bool ShowLoginDialog(const std::wstring& domain) const;
    void ShowSignUp() const;

    // Nothing when an argument is empty or the host knows no such address for the user.
    std::optional<std::wstring> GetWebServiceURLByDomain(const std::wstring& domain,
                                                         const std::wstring& email,
                                                         const std::wstring& key) const;
    std::wstring GetWebServiceURL(const std::wstring& domain, const std::string& key) const;
    bool IsBearerSupported(const std::wstring& domain) const;

    std::wstring GetUserTicket(const std::wstring& domain, const CloudCredentials& user,
                               const std::wstring& returnUrl) const;
    // `result` receives the host's answer, also after a failure.
    bool UploadCloudData(const std::wstring& domain, const std::wstring& token,
                         const std::wstring& contentType, const std::wstring& data,
                         std::wstring& result) const;

    // Makes the next WaitForDomain on the domain wait for SignalDomain.
    void PrepareWait(const std::wstring& domain);
    void SignalDomain(const std::wstring& domain);
    // Dispatches messages while it waits, and gives up after 15 seconds without any or at WM_QUIT.
    // True when a sign-in on the domain has been reported, or none was ever expected.
    bool WaitForDomain(const std::wstring& domain);
    // Wakes every waiter, so that the unload need not sit out their time-outs.
    void ReleaseWaiters();

private:
    // Shared, because a waiter may still hold the event when another takes it off the entry.
    using Event = std::shared_ptr<void>;

    struct LoginWaitEntry {
        std::wstring domain;
        Event event;
        bool signalled = false;
    };

    LoginWaitEntry* FindWait(const std::wstring& domain);
    LoginWaitEntry& FindOrAddWait(const std::wstring& domain);

    HostHft m_hTable = nullptr;
    std::mutex m_waitLock;
    std::vector<LoginWaitEntry> m_vecWaits;
};

// Has the login service tell the plug-in, which ignores it, of sign-ins that begin and of
// sign-outs.
void RegisterSessionCallbacks(HostHft loginTable);
