// Standard Base64, without line breaks. [any thread]

#pragma once

#include "platform/sdk/strings.h"

HOST_HANDLE(HostBase64Encoder);
HOST_HANDLE(HostBase64Decoder);

inline constexpr wchar_t kBase64Padding = L'=';

HOST_FAMILY(Base64Encoder, 123);
HOST_OPERATION(Base64Encoder, 0, HostBase64Encoder, HostBase64EncoderNew, (wchar_t padding));
HOST_OPERATION(Base64Encoder, 1, void, HostBase64EncoderDestroy, (HostBase64Encoder encoder));
// Returns the length of the text.
HOST_OPERATION(Base64Encoder, 5, int, HostBase64Encode,
               (HostBase64Encoder encoder, HostByteString bytes, HostByteString* text));

HOST_FAMILY(Base64Decoder, 124);
HOST_OPERATION(Base64Decoder, 0, HostBase64Decoder, HostBase64DecoderNew, (wchar_t padding));
HOST_OPERATION(Base64Decoder, 1, void, HostBase64DecoderDestroy, (HostBase64Decoder decoder));
// Returns the number of bytes. White space is skipped; any other foreign character fails.
HOST_OPERATION(Base64Decoder, 5, int, HostBase64Decode,
               (HostBase64Decoder decoder, HostByteString text, HostByteString* bytes));

using HostBase64EncoderGuard = HostGuard<HostBase64Encoder, HostBase64EncoderDestroy>;
using HostBase64DecoderGuard = HostGuard<HostBase64Decoder, HostBase64DecoderDestroy>;
