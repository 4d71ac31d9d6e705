// Moments in local time, to the second. The caller owns each one that it gets here.
// [any thread, one thread to a value]

#pragma once

#include "platform/sdk/operation.h"

#include <windows.h>

HOST_HANDLE(HostDateTime);

HOST_FAMILY(DateTime, 210);
// The present moment.
HOST_OPERATION(DateTime, 0, HostDateTime, HostDateTimeNew, ());
HOST_OPERATION(DateTime, 1, void, HostDateTimeDestroy, (HostDateTime date));
HOST_OPERATION(DateTime, 2, HostDateTime, HostDateTimeFromSystemTime, (const SYSTEMTIME* local));

using HostDateTimeGuard = HostGuard<HostDateTime, HostDateTimeDestroy>;
