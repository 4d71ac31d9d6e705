// The host's string handles are the standard strings: `Use(*name) = L"text"` fills one.

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/sdk/strings.h"

#include <cstdarg>
#include <string>
#include <string_view>

HOST_HANDLE_OBJECT(HostByteString, std::string);
HOST_HANDLE_OBJECT(HostWideString, std::wstring);

namespace editor {

// Ill-formed input becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view utf8);

// printf-style, with %s for a wide text. Empty when the format is unusable.
std::wstring FormatList(const wchar_t* format, va_list values);

// Upper case, two digits to a byte.
std::string ToHex(std::string_view bytes);

} // namespace editor
