/*
 * Turns bytes into Base64 text and back with the Windows crypto API, using a padding character of
 * the caller's choice. The object behind both kinds of handle holds just that character. The API
 * knows only '=', so encoding replaces it after the call and decoding restores it before. The
 * result is the length written, or 0 for empty input or failure.
 */
#include "platform/sdk/base64.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"

#include <windows.h>

#include <wincrypt.h>

#include <algorithm>

namespace editor {

struct Base64Coder {
    char padding;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostBase64Encoder, editor::Base64Coder);
HOST_HANDLE_OBJECT(HostBase64Decoder, editor::Base64Coder);

namespace editor {

HOST_IMPLEMENTATION(HostBase64Encoder, HostBase64EncoderNew, (wchar_t padding))
{
    return GiveNew<HostBase64Encoder>(Base64Coder{static_cast<char>(padding)});
}

HOST_IMPLEMENTATION(void, HostBase64EncoderDestroy, (HostBase64Encoder encoder))
{
    Release(encoder);
}

HOST_IMPLEMENTATION(int, HostBase64Encode,
                    (HostBase64Encoder encoder, HostByteString bytes, HostByteString* text))
{
    const std::string& in = Use(bytes);
    // Every started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    std::string out((in.size() + 2) / 3 * 4, '\0');
    // One more for the null that the API writes, which falls on the string's own terminator.
    auto size = static_cast<DWORD>(out.size() + 1);
    if (in.empty() || !CryptBinaryToStringA(
                          reinterpret_cast<const BYTE*>(in.data()), static_cast<DWORD>(in.size()),
                          CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, out.data(), &size))
        return 0;
    // Padding can only be the last two characters, and they exist because empty input has already
    // returned.
    std::replace(out.end() - 2, out.end(), '=', Use(encoder).padding);
    return static_cast<int>((Use(*text) = std::move(out)).size());
}

HOST_IMPLEMENTATION(HostBase64Decoder, HostBase64DecoderNew, (wchar_t padding))
{
    return GiveNew<HostBase64Decoder>(Base64Coder{static_cast<char>(padding)});
}

HOST_IMPLEMENTATION(void, HostBase64DecoderDestroy, (HostBase64Decoder decoder))
{
    Release(decoder);
}

HOST_IMPLEMENTATION(int, HostBase64Decode,
                    (HostBase64Decoder decoder, HostByteString text, HostByteString* bytes))
{
    std::string in = Use(text);
    std::ranges::replace(in, Use(decoder).padding, '=');
    // Decoding never yields more bytes than there are characters, so this is room enough.
    std::string out(in.size(), '\0');
    auto size = static_cast<DWORD>(out.size());
    if (in.empty() ||
        !CryptStringToBinaryA(in.data(), static_cast<DWORD>(in.size()), CRYPT_STRING_BASE64,
                              reinterpret_cast<BYTE*>(out.data()), &size, nullptr, nullptr))
        size = 0;
    out.resize(size);
    Use(*bytes) = std::move(out);
    return static_cast<int>(size);
}

} // namespace editor
