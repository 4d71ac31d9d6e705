// Lists that pass between the plug-in and the host. [any thread, one thread to a list]

#pragma once

#include "platform/sdk/operation.h"

HOST_HANDLE(HostIntArray);
HOST_HANDLE(HostDWordArray);
HOST_HANDLE(HostPtrArray);

HOST_FAMILY(IntArray, 31);
HOST_OPERATION(IntArray, 0, HostIntArray, HostIntArrayNew, ());
HOST_OPERATION(IntArray, 1, void, HostIntArrayDestroy, (HostIntArray array));
HOST_OPERATION(IntArray, 2, void, HostIntArrayAdd, (HostIntArray array, int value));

HOST_FAMILY(DWordArray, 32);
HOST_OPERATION(DWordArray, 0, HostDWordArray, HostDWordArrayNew, ());
HOST_OPERATION(DWordArray, 1, void, HostDWordArrayDestroy, (HostDWordArray array));
HOST_OPERATION(DWordArray, 2, void, HostDWordArrayAdd, (HostDWordArray array, uint32_t value));

// The list does not own what it points to.
HOST_FAMILY(PtrArray, 33);
HOST_OPERATION(PtrArray, 0, HostPtrArray, HostPtrArrayNew, ());
HOST_OPERATION(PtrArray, 1, void, HostPtrArrayDestroy, (HostPtrArray array));
HOST_OPERATION(PtrArray, 2, int, HostPtrArrayGetSize, (HostPtrArray array));
HOST_OPERATION(PtrArray, 3, void*, HostPtrArrayGetAt, (HostPtrArray array, int index));

using HostIntArrayGuard = HostGuard<HostIntArray, HostIntArrayDestroy>;
using HostDWordArrayGuard = HostGuard<HostDWordArray, HostDWordArrayDestroy>;
using HostPtrArrayGuard = HostGuard<HostPtrArray, HostPtrArrayDestroy>;
