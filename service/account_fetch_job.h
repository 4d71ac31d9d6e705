// What the thread that fetches the user's companies is given, and what it leaves.

#pragma once

#include "platform/mfc/win_thread.h"
#include "service/user_account_entry.h"

#include <memory>
#include <string>
#include <vector>

struct AccountFetchJob {
    std::wstring email;
    std::wstring enterpriseId; // empty outside a tenant
    std::wstring url;

    bool result = false;
    std::wstring message; // the service's reason for a failure
    std::vector<UserAccountEntry> accounts;

    std::unique_ptr<CWinThread> thread;
};
