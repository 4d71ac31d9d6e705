#include "plugin/base/local_cipher.h"

#include "platform/sdk/crypt.h"
#include "plugin/base/encoding.h"
#include "plugin/base/settings.h"

namespace {

// Empty unless `blocks` is one or more whole blocks and there is a usable key.
std::string Transform(int direction, const std::string& blocks)
{
    if (blocks.empty() || blocks.size() % kCryptBlockSize != 0)
        return {};

    uint8_t key[kCryptBlockSize] = {};
    const std::string keyText = LocalKeyText();
    if (keyText.empty() || keyText.size() >= sizeof key)
        return {};
    keyText.copy(reinterpret_cast<char*>(key), keyText.size());

    HostCryptContext context;
    if (!HostCryptSetKey(&context, kCryptBlockSize, key, sizeof key, direction))
        return {};
    constexpr uint8_t kZeroVector[kCryptBlockSize] = {};
    HostCryptSetIv(&context, kZeroVector);

    std::string result(blocks.size(), '\0');
    auto* out = reinterpret_cast<uint8_t*>(result.data());
    const auto* in = reinterpret_cast<const uint8_t*>(blocks.data());
    const auto size = static_cast<uint32_t>(blocks.size());
    const bool done = direction == kCryptEncrypting ? HostCryptEncrypt(&context, out, in, size)
                                                    : HostCryptDecrypt(&context, out, in, size);
    return done ? result : std::string();
}

std::string Encrypt(std::string text)
{
    text.resize((text.size() + kCryptBlockSize - 1) / kCryptBlockSize * kCryptBlockSize);
    return HexEncode(Transform(kCryptEncrypting, text));
}

std::string Decrypt(const std::string& stored)
{
    std::string text = Transform(kCryptDecrypting, HexDecode(stored).value_or(""));
    if (text.ends_with('\0'))
        text.resize(text.find('\0'));
    return text;
}

} // namespace

std::string CryptLocalData(int mode, const std::string& input)
{
    switch (mode) {
    case kLocalEncrypt:
        return Encrypt(input);
    case kLocalDecrypt:
        return Decrypt(input);
    default:
        return {};
    }
}
