// One company for which the user can act.

#pragma once

#include <string>

struct UserAccountEntry {
    std::wstring companyId;
    std::wstring planName;
    std::wstring region; // "us", "ca", "eu", "au" or another code

    bool operator==(const UserAccountEntry&) const = default;
};
