/*
 * Lets the host create a region, collect rectangles in it in the order they are added, without
 * merging, and release it.
 */
#include "platform/editor/graphics/region.h"

#include "platform/editor/core/operations.h"

namespace editor {

HOST_IMPLEMENTATION(HostRegion, HostRegionNew, ())
{
    return GiveNew<HostRegion>();
}

HOST_IMPLEMENTATION(void, HostRegionDestroy, (HostRegion region))
{
    Release(region);
}

HOST_IMPLEMENTATION(void, HostRegionAddRect, (HostRegion region, HostFloatRect rect))
{
    Use(region).rects.push_back(rect);
}

} // namespace editor
