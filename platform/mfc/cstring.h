// The framework's wide string, for the interfaces that pass one.

#pragma once

#include <string>
#include <utility>

class CString {
public:
    CString() = default;
    CString(const wchar_t* text) : m_text(text ? text : L"") {}
    CString(std::wstring text) : m_text(std::move(text)) {}

    const wchar_t* GetString() const { return m_text.c_str(); }
    bool IsEmpty() const { return m_text.empty(); }
    bool operator==(const CString&) const = default;

private:
    std::wstring m_text;
};
