/*
 * Reads the profile's usage.jsonl as one JSON object per line and collects the "name" fields in
 * file order; a missing file gives an empty list, not a failure.
 */
#include "tests/support/usage_events.h"

#include "platform/editor/extensions/login/cloud_client.h"
#include "tests/support/files.h"

#include <sstream>

namespace test {

std::vector<std::string> UsageEvents(const editor::Profile& profile)
{
    std::vector<std::string> names;
    const Path file = profile.folder / L"usage.jsonl";
    if (!exists(file))
        return names;
    std::istringstream lines(ReadBytes(file));
    for (std::string line; std::getline(lines, line);)
        names.push_back(editor::ParseJsonObject(line)["name"].asString());
    return names;
}

} // namespace test
