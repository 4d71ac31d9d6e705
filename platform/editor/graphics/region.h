// What stands behind a HostRegion.

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/sdk/region.h"

#include <vector>

namespace editor {

struct Region {
    // In page units; they may overlap.
    std::vector<HostFloatRect> rects;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostRegion, editor::Region);
