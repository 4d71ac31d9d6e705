/*
 * Writes the settings, in INI form, that point a client at this sandbox. The origins must come
 * without a final slash, as paths are added to them.
 */
#include "sandbox/server/preferences.h"

#include <sstream>

namespace sandbox {

std::string ListPreferences(const State& state, const std::string& origin,
                            const std::string& plainOrigin)
{
    std::ostringstream lines;
    lines << "[VelmorSign\\Settings]\n";
    lines << "AppId=" << state.appId << '\n';
    lines << "DevelopAppId=" << state.developAppId << '\n';
    // Every region gets the same origin, so whichever one is chosen leads here.
    for (const char* key : {"EndpointNA1", "EndpointNA2", "EndpointEU1", "EndpointAU1",
                            "RegionLookup", "DevelopRegionLookup", "LocationService"})
        lines << key << '=' << origin << '\n';
    lines << "TestRegionLookup=" << plainOrigin << '\n';
    for (const int number : {1, 2, 3})
        lines << "IpEcho" << number << '=' << origin << "/echo/" << number << '\n';
    lines << "HomePage=" << origin << "/\n";

    lines << "[TPDFServer]\n";
    lines << "DefaultDomain=" << origin << '\n';
    // Needs at least one account, as front must not be called on an empty list.
    lines << "SandboxAccount=" << state.accounts.front().email << '\n';
    return lines.str();
}

} // namespace sandbox
