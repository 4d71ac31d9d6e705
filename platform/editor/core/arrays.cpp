/*
 * Backs the array handles with vectors: New gives an empty one, the calls in between reach it
 * through Use, and Destroy releases it. A pointer array does not own what its elements point at.
 */
#include "platform/editor/core/arrays.h"

#include "platform/editor/core/operations.h"

using namespace editor;

HOST_IMPLEMENTATION(HostIntArray, HostIntArrayNew, ())
{
    return GiveNew<HostIntArray>();
}

HOST_IMPLEMENTATION(void, HostIntArrayDestroy, (HostIntArray array))
{
    Release(array);
}

HOST_IMPLEMENTATION(void, HostIntArrayAdd, (HostIntArray array, int value))
{
    Use(array).push_back(value);
}

HOST_IMPLEMENTATION(HostDWordArray, HostDWordArrayNew, ())
{
    return GiveNew<HostDWordArray>();
}

HOST_IMPLEMENTATION(void, HostDWordArrayDestroy, (HostDWordArray array))
{
    Release(array);
}

HOST_IMPLEMENTATION(void, HostDWordArrayAdd, (HostDWordArray array, uint32_t value))
{
    Use(array).push_back(value);
}

HOST_IMPLEMENTATION(HostPtrArray, HostPtrArrayNew, ())
{
    return GiveNew<HostPtrArray>();
}

HOST_IMPLEMENTATION(void, HostPtrArrayDestroy, (HostPtrArray array))
{
    Release(array);
}

HOST_IMPLEMENTATION(int, HostPtrArrayGetSize, (HostPtrArray array))
{
    return static_cast<int>(Use(array).size());
}

HOST_IMPLEMENTATION(void*, HostPtrArrayGetAt, (HostPtrArray array, int index))
{
    // at throws for an index past the end; a negative one, such as -1, turns into a huge size_t
    // and throws too.
    return Use(array).at(index);
}
