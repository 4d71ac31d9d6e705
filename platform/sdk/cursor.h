// The host's mouse cursors. [UI thread]

#pragma once

#include "platform/sdk/app.h"
#include "platform/sdk/message_box.h"

inline constexpr int kCursorNormal = 1;
inline constexpr int kCursorResizeDiagonal = 7;

// A shared cursor, never to be destroyed; null for an unknown kind.
HOST_OPERATION(App, 70, HCURSOR, HostAppGetCursor, (int kind));
HOST_OPERATION(Sys, 1, HCURSOR, HostSysGetCursor, ());
HOST_OPERATION(Sys, 2, void, HostSysSetCursor, (HCURSOR cursor));
