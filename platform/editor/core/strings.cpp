/*
 * Converts and formats text, and implements the string operations on top of that. An operation
 * resolves its handles with Use and works on the standard string behind them; a null, stale or
 * foreign handle throws there and becomes the operation's failure result. Null text pointers are
 * mostly read as empty text through ViewOf.
 */
#include "platform/editor/core/strings.h"

#include "platform/editor/core/operations.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace editor {
namespace {

// A negative length means up to the terminator: "abc" with -1 gives "abc", with 2 gives "ab". A
// length that is given is not checked against the text.
template <class Char>
std::basic_string_view<Char> ViewOf(const Char* text, int length = -1)
{
    if (!text)
        return {};
    return {text, length < 0 ? std::char_traits<Char>::length(text) : static_cast<size_t>(length)};
}

// The result is complete before it is assigned, so the values may include the characters of the
// same string.
void FormatInto(HostWideString text, const wchar_t* format, va_list values)
{
    Use(text) = FormatList(format, values);
}

// Contained cannot wrap a variable argument list, so the list is passed on as a va_list and the
// exceptions are caught around FormatInto. That also means va_end is reached after a failure.
void WideStringFormat(HostWideString text, const wchar_t* format, ...)
{
    va_list values;
    va_start(values, format);
    Contained<FormatInto>::Call(text, format, values);
    va_end(values);
}

const bool kFormatEntered =
    EnterOperation(HostWideStringFormat, "HostWideStringFormat", WideStringFormat);

} // namespace

std::wstring FormatList(const wchar_t* format, va_list values)
{
    va_list measured;
    va_copy(measured, values);
    // Measuring uses up a va_list, hence the copy. An unusable format measures as -1, which max
    // turns into an empty text.
    std::wstring text(format ? std::max(_vscwprintf(format, measured), 0) : 0, L'\0');
    va_end(measured);
    if (!text.empty())
        _vsnwprintf(text.data(), text.size(), format, values);
    return text;
}

std::string ToUtf8(std::wstring_view text)
{
    const auto convert = [&](char* out, size_t size) {
        return WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out,
                                   static_cast<int>(size), nullptr, nullptr);
    };
    // With size 0 the call only reports how many bytes are needed. The explicit text length keeps
    // embedded zeros and leaves out a terminator.
    std::string utf8(convert(nullptr, 0), '\0');
    convert(utf8.data(), utf8.size());
    return utf8;
}

std::wstring FromUtf8(std::string_view utf8)
{
    const int size = static_cast<int>(utf8.size());
    // UTF-8 never takes fewer bytes than the UTF-16 units it stands for, so one call suffices: two
    // bytes for U+00E9 become one unit, and resize trims the rest.
    std::wstring text(utf8.size(), L'\0');
    text.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), size));
    return text;
}

std::string ToHex(std::string_view bytes)
{
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex;
    // Unsigned, since a byte above 0x7F could otherwise give a negative index. 0xAF is 175, which
    // gives digits 10 and 15, "AF".
    for (const unsigned char byte : bytes)
        hex += {kDigits[byte / 16], kDigits[byte % 16]};
    return hex;
}

HOST_IMPLEMENTATION(HostByteString, HostByteStringNew, ())
{
    return GiveNew<HostByteString>();
}

HOST_IMPLEMENTATION(HostByteString, HostByteStringNewFromCStr, (const char* bytes, int length))
{
    return GiveNew<HostByteString>(ViewOf(bytes, length));
}

HOST_IMPLEMENTATION(void, HostByteStringDestroy, (HostByteString bytes))
{
    Release(bytes);
}

HOST_IMPLEMENTATION(int, HostByteStringGetLength, (HostByteString bytes))
{
    return static_cast<int>(Use(bytes).size());
}

// The pointer belongs to the string and is good only until the string is changed or destroyed.
HOST_IMPLEMENTATION(const char*, HostByteStringCStr, (HostByteString bytes))
{
    return Use(bytes).c_str();
}

HOST_IMPLEMENTATION(void, HostByteStringAssignCStr, (HostByteString bytes, const char* value))
{
    Use(bytes) = ViewOf(value);
}

// Compares whole lengths, so bytes after an embedded zero prevent a match. A null text matches an
// empty string.
HOST_IMPLEMENTATION(int, HostByteStringMatches, (HostByteString bytes, const char* text))
{
    return Use(bytes) == ViewOf(text);
}

HOST_IMPLEMENTATION(void, HostByteStringFromWide, (HostWideString text, HostByteString* bytes))
{
    const std::wstring& wide = Use(text);
    std::string& narrow = Use(*bytes);
    narrow.resize(wide.size());
    // One byte for each wide character: U+00E9 becomes 0xE9, while U+20AC does not fit and becomes
    // a question mark.
    std::ranges::transform(wide, narrow.begin(),
                           [](wchar_t c) { return c <= 0xFF ? static_cast<char>(c) : '?'; });
}

HOST_IMPLEMENTATION(void, HostByteStringDecodeUtf8, (HostByteString utf8, HostWideString* text))
{
    Use(*text) = FromUtf8(Use(utf8));
}

HOST_IMPLEMENTATION(HostWideString, HostWideStringNew, ())
{
    return GiveNew<HostWideString>();
}

HOST_IMPLEMENTATION(HostWideString, HostWideStringNewFromWStr, (const wchar_t* text, int length))
{
    return GiveNew<HostWideString>(ViewOf(text, length));
}

HOST_IMPLEMENTATION(void, HostWideStringDestroy, (HostWideString text))
{
    Release(text);
}

HOST_IMPLEMENTATION(int, HostWideStringGetLength, (HostWideString text))
{
    return static_cast<int>(Use(text).size());
}

HOST_IMPLEMENTATION(const wchar_t*, HostWideStringCStr, (HostWideString text))
{
    return Use(text).c_str();
}

HOST_IMPLEMENTATION(void, HostWideStringAssignWStr, (HostWideString text, const wchar_t* value))
{
    Use(text) = ViewOf(value);
}

HOST_IMPLEMENTATION(void, HostWideStringFromBytes, (HostByteString bytes, HostWideString* text))
{
    const std::string& narrow = Use(bytes);
    std::wstring& wide = Use(*text);
    wide.resize(narrow.size());
    // The unsigned parameter prevents sign extension; 0xE9 must become U+00E9, not U+FFE9.
    std::ranges::transform(narrow, wide.begin(), [](unsigned char byte) { return byte; });
}

HOST_IMPLEMENTATION(void, HostWideStringToUtf8, (HostWideString text, HostByteString* utf8))
{
    Use(*utf8) = ToUtf8(Use(text));
}

// Fails with 1 because 0 would report a bad handle as equal.
HOST_IMPLEMENTATION_FAILING_WITH(1, int, HostWideStringCompare,
                                 (HostWideString a, HostWideString b))
{
    return Use(a).compare(Use(b));
}

HOST_IMPLEMENTATION_FAILING_WITH(1, int, HostWideStringCompareWStr,
                                 (HostWideString a, const wchar_t* b))
{
    return Use(a).compare(ViewOf(b));
}

} // namespace editor
