// The host's list handles are standard vectors.

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/sdk/arrays.h"

#include <vector>

HOST_HANDLE_OBJECT(HostIntArray, std::vector<int>);
HOST_HANDLE_OBJECT(HostDWordArray, std::vector<uint32_t>);
HOST_HANDLE_OBJECT(HostPtrArray, std::vector<void*>);
