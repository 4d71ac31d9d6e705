// requests.jsonl, which holds no token, and this run's requests in full for the tests to look at.

#pragma once

#include "sandbox/routes/call.h"

#include <filesystem>
#include <fstream>

namespace sandbox {

class Journal {
public:
    explicit Journal(const std::filesystem::path& file);

    void Record(const Call& call, int status);
    const Json::Value& Requests() const { return m_requests; }

private:
    std::ofstream m_file;
    Json::Value m_requests{Json::arrayValue};
};

} // namespace sandbox
