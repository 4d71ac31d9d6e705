/*
 * Encodes the UTF-8 bytes of a text one by one: "a é" becomes "a+%C3%A9", punctuation such as "-"
 * is escaped too ("%2D"), and zero bytes are dropped.
 */
#include "service/url_encode.h"

#include "plugin/base/text.h"

namespace {

bool IsAsciiLetterOrDigit(unsigned char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z');
}

} // namespace

std::wstring UrlEncode(std::wstring_view text)
{
    std::wstring encoded;
    for (const unsigned char byte : WStringToUtf8(text)) {
        if (IsAsciiLetterOrDigit(byte))
            encoded += byte;
        else if (byte == ' ')
            encoded += L'+';
        else if (byte != 0)
            encoded += FormatWString(L"%%%02X", byte);
    }
    return encoded;
}
