// Conversions, formatting and small edits of text. Text is wide inside the plug-in and UTF-8
// outside it; binary data is held in std::string. The host does all converting. [any thread]

#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

std::string WStringToUtf8(std::wstring_view text);
std::wstring Utf8ToWString(std::string_view utf8);

// Lets a standard string of the format's own width stand for %s; other classes do not compile.
template <class Char, class Value>
auto FormatArgument(const Value& value)
{
    if constexpr (std::is_same_v<Value, std::basic_string<Char>>) {
        return value.c_str();
    } else {
        static_assert(std::is_scalar_v<std::decay_t<Value>>, "printf cannot take this value");
        return value;
    }
}

std::string FormatScalars(const char* format, ...);
std::wstring FormatScalars(const wchar_t* format, ...);

// printf-style; a null or unusable format gives the empty text. Text from outside the plug-in is
// only ever an argument, never the format.
template <class... Values>
std::string FormatString(const char* format, const Values&... values)
{
    return FormatScalars(format, FormatArgument<char>(values)...);
}

// Here %s is a wide text and %S a narrow one.
template <class... Values>
std::wstring FormatWString(const wchar_t* format, const Values&... values)
{
    return FormatScalars(format, FormatArgument<wchar_t>(values)...);
}

// The lines that are not empty. Only U+000A ends a line.
std::vector<std::wstring> SplitLines(std::wstring_view text);

// Only U+0020 counts as a space.
std::wstring TrimTrailingSpace(std::wstring_view text);

std::wstring ReplaceAllText(std::wstring text, std::wstring_view find,
                            std::wstring_view replacement);

// Lowers ASCII capitals and nothing else.
std::wstring ToLowerCopy(std::wstring text);
