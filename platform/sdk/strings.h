// The host's strings: bytes, and UTF-16 text. Both may hold zeros and always end in one.
// A length of -1 means "up to the terminator". [any thread, one thread to a string]

#pragma once

#include "platform/sdk/operation.h"

#include <string>
#include <string_view>

HOST_HANDLE(HostByteString);
HOST_HANDLE(HostWideString);

HOST_FAMILY(ByteString, 17);
HOST_OPERATION(ByteString, 0, HostByteString, HostByteStringNew, ());
HOST_OPERATION(ByteString, 1, void, HostByteStringDestroy, (HostByteString bytes));
HOST_OPERATION(ByteString, 2, HostByteString, HostByteStringNewFromCStr,
               (const char* bytes, int length));
HOST_OPERATION(ByteString, 3, int, HostByteStringGetLength, (HostByteString bytes));
// Valid until the string changes.
HOST_OPERATION(ByteString, 4, const char*, HostByteStringCStr, (HostByteString bytes));
// Narrows each character to one byte; one that does not fit becomes "?".
HOST_OPERATION(ByteString, 5, void, HostByteStringFromWide,
               (HostWideString text, HostByteString* bytes));
// Ill-formed sequences become U+FFFD.
HOST_OPERATION(ByteString, 6, void, HostByteStringDecodeUtf8,
               (HostByteString utf8, HostWideString* text));
// Non-zero when the string is exactly the text.
HOST_OPERATION(ByteString, 19, int, HostByteStringMatches,
               (HostByteString bytes, const char* text));
HOST_OPERATION(ByteString, 13, void, HostByteStringAssignCStr,
               (HostByteString bytes, const char* value));

HOST_FAMILY(WideString, 18);
HOST_OPERATION(WideString, 0, HostWideString, HostWideStringNew, ());
HOST_OPERATION(WideString, 1, void, HostWideStringDestroy, (HostWideString text));
HOST_OPERATION(WideString, 2, HostWideString, HostWideStringNewFromWStr,
               (const wchar_t* text, int length));
HOST_OPERATION(WideString, 3, int, HostWideStringGetLength, (HostWideString text));
// Valid until the string changes.
HOST_OPERATION(WideString, 4, const wchar_t*, HostWideStringCStr, (HostWideString text));
// Widens each byte to one character.
HOST_OPERATION(WideString, 5, void, HostWideStringFromBytes,
               (HostByteString bytes, HostWideString* text));
HOST_OPERATION(WideString, 6, void, HostWideStringToUtf8,
               (HostWideString text, HostByteString* utf8));
// Negative, 0 or positive, by character codes.
HOST_OPERATION(WideString, 7, int, HostWideStringCompare, (HostWideString a, HostWideString b));
HOST_OPERATION(WideString, 8, int, HostWideStringCompareWStr, (HostWideString a, const wchar_t* b));
HOST_OPERATION(WideString, 9, void, HostWideStringAssignWStr,
               (HostWideString text, const wchar_t* value));
// printf-style, with %s for a wide text. An unusable format gives the empty text.
HOST_OPERATION(WideString, 185, void, HostWideStringFormat,
               (HostWideString text, const wchar_t* format, ...));

// Owns a byte string, which it makes itself: empty, or with the given bytes.
class HostByteStringGuard : public HostGuard<HostByteString, HostByteStringDestroy> {
public:
    HostByteStringGuard() : HostGuard(HostByteStringNew()) {}
    explicit HostByteStringGuard(std::string_view bytes)
        : HostGuard(HostByteStringNewFromCStr(bytes.data(), static_cast<int>(bytes.size())))
    {
    }

    std::string_view view() const
    {
        return {HostByteStringCStr(get()), static_cast<size_t>(HostByteStringGetLength(get()))};
    }
    std::string str() const { return std::string(view()); }
};

// Owns a wide string, which it makes itself: empty, or with the given text.
class HostWideStringGuard : public HostGuard<HostWideString, HostWideStringDestroy> {
public:
    HostWideStringGuard() : HostGuard(HostWideStringNew()) {}
    explicit HostWideStringGuard(std::wstring_view text)
        : HostGuard(HostWideStringNewFromWStr(text.data(), static_cast<int>(text.size())))
    {
    }

    std::wstring str() const
    {
        return {HostWideStringCStr(get()), static_cast<size_t>(HostWideStringGetLength(get()))};
    }
};
