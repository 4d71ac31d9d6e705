#include "tests/support/usage_events.h"

#include "platform/editor/extensions/login/cloud_client.h"
#include "tests/support/files.h"

#include <sstream>

namespace test {

std::vector<std::string> UsageEvents(const editor::Profile& profile)
{
    std::vector<std::string> names;
    std::istringstream lines(ReadBytes(profile.folder / L"usage.jsonl"));
    for (std::string line; std::getline(lines, line);)
        names.push_back(editor::ParseJsonObject(line)["name"].asString());
    return names;
}

} // namespace test
