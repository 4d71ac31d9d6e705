// The usage events that the editor's collector wrote into a profile, as a test reads them back.

#pragma once

#include "platform/editor/core/profile.h"

#include <string>
#include <vector>

namespace test {

// The names of the events, oldest first; none before the first.
std::vector<std::string> UsageEvents(const editor::Profile& profile);

} // namespace test
