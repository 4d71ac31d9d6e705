/*
 * Writes and reads hexadecimal digits itself, and leaves Base64 to the host's encoder and decoder.
 * Those work on byte strings while callers hold wide text, so each direction has a conversion step
 * between the two.
 */
#include "plugin/base/encoding.h"

#include "platform/sdk/base64.h"

#include <charconv>

std::string HexEncode(std::string_view bytes)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Unsigned, because a negative char would give a negative index into the digits. The byte 0x2F
    // becomes "2" and then "F".
    for (const unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

std::optional<std::string> HexDecode(std::string_view hex)
{
    // An even length also guarantees that the loop, which steps by two, lands exactly on the end.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (const char* pair = hex.data(); pair != hex.data() + hex.size(); pair += 2) {
        unsigned char byte = 0;
        // from_chars stops at the first character that is no digit. For "4G" it reads 4 but ends
        // one character early, so comparing the end pointer catches what the value alone would
        // hide.
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2)
            return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::wstring EncodeBase64(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    const HostBase64EncoderGuard encoder(HostBase64EncoderNew(kBase64Padding));
    HostByteStringGuard encoded;
    if (!HostBase64Encode(encoder.get(), HostByteStringGuard(bytes).get(), encoded.put()))
        return {};
    HostWideStringGuard text;
    HostWideStringFromBytes(encoded.get(), text.put());
    return text.str();
}

std::string DecodeBase64(std::wstring_view text)
{
    if (text.empty())
        return {};
    HostByteStringGuard encoded;
    HostByteStringFromWide(HostWideStringGuard(text).get(), encoded.put());
    const HostBase64DecoderGuard decoder(HostBase64DecoderNew(kBase64Padding));
    HostByteStringGuard bytes;
    return HostBase64Decode(decoder.get(), encoded.get(), bytes.put()) ? bytes.str()
                                                                       : std::string();
}
