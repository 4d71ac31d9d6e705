// Values by section and key in a text file; the preferences and the policy are one each.
//
//     [VelmorSign\Cache]
//     Key=value
//
// The file is UTF-8, and a later line overrides an earlier one. %XX stands for a character that
// would break a line's shape. Every call looks at the file anew, so editors that share a profile
// see each other's values. Thread-safe.

#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace editor {

class ValueStore {
public:
    explicit ValueStore(std::filesystem::path file) : m_file(std::move(file)) {}

    bool IsEmpty();
    std::vector<std::wstring> Keys(const std::wstring& section);
    std::optional<std::wstring> Get(const std::wstring& section, const std::wstring& key);
    std::optional<int> GetInt(const std::wstring& section, const std::wstring& key);

    // True once the value is in the file.
    bool Set(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    bool SetInt(const std::wstring& section, const std::wstring& key, int value);

private:
    using Sections = std::map<std::wstring, std::map<std::wstring, std::wstring>>;

    // False when the file is there but cannot be read; the last known values then stay.
    bool Refresh();

    const std::filesystem::path m_file;
    std::mutex m_lock;
    std::string m_text;
    Sections m_sections;
};

} // namespace editor
