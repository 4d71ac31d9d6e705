// The command line.

#pragma once

#include "sandbox/server/scripts.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sandbox {

struct Options {
    std::filesystem::path folder; // "sandbox" in the profile
    std::filesystem::path authority;
    std::filesystem::path lifeline;
    std::vector<Script> faults;
};

// Throws a text for the user when the arguments are wrong.
Options ParseOptions(const std::vector<std::string>& arguments);

} // namespace sandbox
