// A part of a page, gathered from rectangles in page units. [any thread, one thread to a region]

#pragma once

#include "platform/sdk/geometry.h"
#include "platform/sdk/operation.h"

HOST_HANDLE(HostRegion);

HOST_FAMILY(Region, 91);
HOST_OPERATION(Region, 0, HostRegion, HostRegionNew, ());
HOST_OPERATION(Region, 1, void, HostRegionDestroy, (HostRegion region));
HOST_OPERATION(Region, 2, void, HostRegionAddRect, (HostRegion region, HostFloatRect rect));

using HostRegionGuard = HostGuard<HostRegion, HostRegionDestroy>;
