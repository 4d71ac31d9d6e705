// The strings of a PDF dictionary as standard strings. What is absent reads as empty. [any thread]

#pragma once

#include "platform/sdk/pdf_objects.h"

#include <string>
#include <string_view>

// The bytes of a string or a name.
inline std::string GetPdfString(HostPdfDict dict, const char* key)
{
    HostByteStringGuard bytes;
    HostPdfDictGetString(dict, key, bytes.put());
    return bytes.str();
}

inline std::wstring GetPdfText(HostPdfDict dict, const char* key)
{
    HostWideStringGuard text;
    HostPdfDictGetUnicodeText(dict, key, text.put());
    return text.str();
}

inline bool SetPdfString(HostPdfDict dict, const char* key, std::string_view bytes)
{
    return HostPdfDictSetString(dict, key, HostByteStringGuard(bytes).get());
}

inline bool SetPdfText(HostPdfDict dict, const char* key, const std::wstring& text)
{
    HostByteStringGuard bytes;
    HostEncodePdfText(text.c_str(), bytes.put());
    return HostPdfDictSetString(dict, key, bytes.get());
}
