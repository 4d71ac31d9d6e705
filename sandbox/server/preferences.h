// The preferences that point an editor's profile at this sandbox.

#pragma once

#include "sandbox/model/state.h"

#include <string>

namespace sandbox {

// Lines to append to the profile's preferences.ini.
std::string ListPreferences(const State& state, const std::string& origin,
                            const std::string& plainOrigin);

} // namespace sandbox
