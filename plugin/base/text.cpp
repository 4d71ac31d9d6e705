#include "plugin/base/text.h"

#include "platform/sdk/strings.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// MinGW's own wide printf reads %s as a narrow text, so the C runtime's functions are passed in.
template <class Char>
std::basic_string<Char> Format(const Char* format, va_list values, auto measure, auto print)
{
    if (!format)
        return {};
    va_list copy;
    va_copy(copy, values);
    const int length = measure(format, copy);
    va_end(copy);

    std::basic_string<Char> text(std::max(length, 0), Char());
    if (length > 0 && print(text.data(), text.size() + 1, format, values) != length)
        text.clear();
    return text;
}

} // namespace

std::string WStringToUtf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    HostByteStringGuard utf8;
    HostWideStringToUtf8(HostWideStringGuard(text).get(), utf8.put());
    return utf8.str();
}

std::wstring Utf8ToWString(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    HostWideStringGuard text;
    HostByteStringDecodeUtf8(HostByteStringGuard(utf8).get(), text.put());
    return text.str();
}

std::string FormatScalars(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    std::string text = Format(format, values, _vscprintf, _vsnprintf);
    va_end(values);
    return text;
}

std::wstring FormatScalars(const wchar_t* format, ...)
{
    va_list values;
    va_start(values, format);
    std::wstring text = Format(format, values, _vscwprintf, _vsnwprintf);
    va_end(values);
    return text;
}

std::vector<std::wstring> SplitLines(std::wstring_view text)
{
    std::vector<std::wstring> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(L'\n', start), text.size());
        if (end > start)
            lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::wstring TrimTrailingSpace(std::wstring_view text)
{
    return std::wstring(text.substr(0, text.find_last_not_of(L' ') + 1));
}

std::wstring ReplaceAllText(std::wstring text, std::wstring_view find,
                            std::wstring_view replacement)
{
    if (find.empty())
        return text;
    for (size_t at = 0; (at = text.find(find, at)) != text.npos; at += replacement.size())
        text.replace(at, find.size(), replacement);
    return text;
}

std::wstring ToLowerCopy(std::wstring text)
{
    for (wchar_t& c : text) {
        if (c >= L'A' && c <= L'Z')
            c += L'a' - L'A';
    }
    return text;
}
