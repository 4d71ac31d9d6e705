// The host's progress dialog. It shows at once and keeps its parent disabled until it is destroyed;
// the caller goes on dispatching messages. [UI thread]

#pragma once

#include "platform/sdk/operation.h"

#include <windows.h>

HOST_HANDLE(HostProgress);

HOST_FAMILY(Progress, 22);
// The dialog that either of these makes belongs to the caller.
HOST_OPERATION(Progress, 0, HostProgress, HostProgressCreate, (HWND parent, int reserved));
HOST_OPERATION(Progress, 8, HostProgress, HostProgressCreateEx,
               (HWND parent, int reserved1, int reserved2));
HOST_OPERATION(Progress, 1, void, HostProgressSetText, (HostProgress dialog, const wchar_t* text));
HOST_OPERATION(Progress, 2, void, HostProgressSetRange, (HostProgress dialog, int low, int high));
HOST_OPERATION(Progress, 3, void, HostProgressSetPos, (HostProgress dialog, int position));
HOST_OPERATION(Progress, 7, void, HostProgressDestroy, (HostProgress dialog));

using HostProgressGuard = HostGuard<HostProgress, HostProgressDestroy>;
