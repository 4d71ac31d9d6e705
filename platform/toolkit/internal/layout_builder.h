// Turns a layout file into elements.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/dialog.h"

namespace TesselLib {

// Creates the file's elements in `dialog`, which has its window, and appends them to `elements`,
// parents first. Throws LayoutError for an unknown type or attribute.
void BuildLayout(const std::wstring& path, Dialog& dialog,
                 std::vector<std::unique_ptr<BaseGUIObject>>& elements);

} // namespace TesselLib
