#include "service/cloud_query.h"

#include <string_view>

namespace {

void BlankValues(std::wstring& text, std::wstring_view key)
{
    for (size_t at = text.find(key); at != text.npos; at = text.find(key, at)) {
        at += key.size();
        const size_t length = text.find_first_of(L"&\" \r\n", at) - at;
        if (text.compare(at, length, L"%s") != 0)
            text.erase(at, length);
    }
}

// A reply that is logged is not sound, so there is no telling where the member's value ends.
void CutAfter(std::wstring& text, std::wstring_view member)
{
    if (const size_t at = text.find(member); at != text.npos)
        text.resize(at + member.size());
}

} // namespace

std::wstring WithoutCloudSecrets(std::wstring text)
{
    BlankValues(text, L"access-token=");
    BlankValues(text, L"JWT=");
    CutAfter(text, L"\"jwt\"");
    return text;
}
