#include "plugin/base/secrets.h"

#include "plugin/base/encoding.h"
#include "plugin/base/win_handles.h"

#include <wincrypt.h>

#include <random>

namespace {

// CryptProtectData and CryptUnprotectData differ only in the type of a parameter not used here.
std::string ApplyDataProtection(auto function, std::string input)
{
    DATA_BLOB in{static_cast<DWORD>(input.size()), reinterpret_cast<BYTE*>(input.data())};
    DATA_BLOB out{};
    if (input.empty() ||
        !function(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {};
    const WinHandle<HLOCAL, LocalFree> owner(out.pbData);
    return {reinterpret_cast<const char*>(out.pbData), out.cbData};
}

} // namespace

std::string MakeRandomText(std::string_view alphabet, size_t length)
{
    std::random_device source("rand_s");
    std::uniform_int_distribution<size_t> position(0, alphabet.size() - 1);
    std::string text(length, '\0');
    for (char& c : text)
        c = alphabet[position(source)];
    return text;
}

std::wstring ProtectForUser(std::string_view secret)
{
    return EncodeBase64(ApplyDataProtection(CryptProtectData, std::string(secret)));
}

std::string UnprotectForUser(std::wstring_view stored)
{
    return ApplyDataProtection(CryptUnprotectData, DecodeBase64(stored));
}
