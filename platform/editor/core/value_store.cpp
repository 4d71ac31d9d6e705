#include "platform/editor/core/value_store.h"

#include "platform/editor/core/files.h"
#include "platform/editor/core/strings.h"

#include <charconv>
#include <sstream>

namespace editor {
namespace {

std::string Escape(const std::wstring& text, std::string_view special)
{
    std::string escaped;
    for (const char c : ToUtf8(text)) {
        if (c == '%' || c == '\n' || c == '\r' || special.find(c) != special.npos)
            escaped += "%" + ToHex({&c, 1});
        else
            escaped += c;
    }
    return escaped;
}

std::wstring Unescape(std::string_view text)
{
    std::string plain;
    while (!text.empty()) {
        unsigned char byte = 0;
        const bool isEscape = text.size() >= 3 && text[0] == '%' &&
                              std::from_chars(&text[1], &text[1] + 2, byte, 16).ptr == &text[1] + 2;
        plain += isEscape ? static_cast<char>(byte) : text[0];
        text.remove_prefix(isEscape ? 3 : 1);
    }
    return FromUtf8(plain);
}

} // namespace

bool ValueStore::Refresh()
{
    std::error_code error;
    const std::optional<std::string> text = ReadWholeFile(m_file);
    if (!text)
        return !std::filesystem::exists(m_file, error) && !error;
    if (*text == m_text)
        return true;

    m_text = *text;
    m_sections.clear();
    std::wstring section;
    std::istringstream lines(m_text);
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with('\r'))
            line.pop_back();
        if (line.starts_with('[') && line.ends_with(']'))
            section = Unescape(line.substr(1, line.size() - 2));
        else if (const size_t equals = line.find('='); equals != line.npos)
            m_sections[section][Unescape(line.substr(0, equals))] =
                Unescape(line.substr(equals + 1));
    }
    return true;
}

bool ValueStore::IsEmpty()
{
    const std::lock_guard guard(m_lock);
    Refresh();
    return m_sections.empty();
}

std::vector<std::wstring> ValueStore::Keys(const std::wstring& section)
{
    const std::lock_guard guard(m_lock);
    Refresh();
    std::vector<std::wstring> keys;
    if (const auto found = m_sections.find(section); found != m_sections.end()) {
        for (const auto& [key, value] : found->second)
            keys.push_back(key);
    }
    return keys;
}

std::optional<std::wstring> ValueStore::Get(const std::wstring& section, const std::wstring& key)
{
    const std::lock_guard guard(m_lock);
    Refresh();
    const auto found = m_sections.find(section);
    if (found == m_sections.end() || !found->second.contains(key))
        return std::nullopt;
    return found->second.at(key);
}

std::optional<int> ValueStore::GetInt(const std::wstring& section, const std::wstring& key)
{
    const std::string text = ToUtf8(Get(section, key).value_or(L""));
    int value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        return std::nullopt;
    return value;
}

bool ValueStore::Set(const std::wstring& section, const std::wstring& key,
                     const std::wstring& value)
{
    const std::lock_guard guard(m_lock);
    if (!Refresh())
        return false;
    Sections sections = m_sections;
    sections[section][key] = value;
    if (sections == m_sections)
        return true;

    std::string text;
    for (const auto& [name, values] : sections) {
        text += "[" + Escape(name, "") + "]\n";
        for (const auto& entry : values)
            text += Escape(entry.first, "=[") + "=" + Escape(entry.second, "") + "\n";
        text += "\n";
    }
    return WriteWholeFile(m_file, text);
}

bool ValueStore::SetInt(const std::wstring& section, const std::wstring& key, int value)
{
    return Set(section, key, std::to_wstring(value));
}

} // namespace editor
