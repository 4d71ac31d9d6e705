// What stands behind a HostDateTime.

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/sdk/date_time.h"

#include <chrono>

namespace editor {

using DateTime = std::chrono::sys_seconds;

DateTime Now();
// As the user's locale writes it, in local time.
std::wstring Describe(DateTime date);

} // namespace editor

HOST_HANDLE_OBJECT(HostDateTime, editor::DateTime);
