// The signed-in user's profile, and the collector of usage events. [any thread]

#pragma once

#include "platform/sdk/app.h"

HOST_HANDLE(HostAccount);

HOST_FAMILY(Account, 190);
// Null when nobody is signed in.
HOST_OPERATION(Account, 0, HostAccount, HostAccountGetCurrent, ());
HOST_OPERATION(Account, 1, int, HostAccountGetProfile,
               (HostAccount account, HostWideString* domain, HostWideString* email,
                HostWideString* accountId, HostWideString* firstName, HostWideString* lastName));

// The strings stay the sender's. Any of them may be null.
struct UsageEventRecord {
    HostWideString name;
    HostWideString reserved1;
    HostWideString reserved2;
    HostWideString kind;
    HostWideString reserved4;
    HostWideString reserved5;
    HostWideString properties; // a JSON object
    HostWideString sender;
    HostWideString senderVersion;
    HostWideString session;
    HostWideString hashedUserId;
    HostWideString reserved11;
};
static_assert(sizeof(UsageEventRecord) == 12 * sizeof(void*));

HOST_OPERATION(App, 170, void, HostAppSendUsageEvent, (UsageEventRecord record));
