// The host's string handles are the standard strings: `Use(*name) = L"text"` fills one.

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/sdk/strings.h"

#include <string>
#include <string_view>

HOST_HANDLE_OBJECT(HostByteString, std::string);
HOST_HANDLE_OBJECT(HostWideString, std::wstring);

namespace editor {

// Ill-formed input becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view utf8);

// Upper case, two digits to a byte.
std::string ToHex(std::string_view bytes);

} // namespace editor
