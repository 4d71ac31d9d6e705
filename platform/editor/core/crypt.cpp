/*
 * Offers AES-128 and SHA-256 on top of Windows CNG, through host operations and, for the editor
 * itself, through Sha256. The cipher keeps its key, IV and direction in the caller's
 * HostCryptContext, so there is nothing to release. HostCryptSetKey and HostCryptSetIv must both
 * have run, in either order, before the first transform. A failing CNG call throws from Check,
 * while sizes, directions and algorithms that do not fit make the operation return false.
 */
#include "platform/editor/core/crypt.h"

#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"
#include "platform/sdk/crypt.h"

#include <windows.h>

#include <bcrypt.h>

#include <cstring>

namespace editor {
namespace {

void Check(NTSTATUS status)
{
    if (!BCRYPT_SUCCESS(status))
        throw std::runtime_error("a cryptographic call failed");
}

// A captureless lambda is a default-constructible deleter, so the handle alone makes the pointer,
// and the provider is closed on every way out, a throw included.
auto OpenAlgorithm(const wchar_t* name)
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    Check(BCryptOpenAlgorithmProvider(&algorithm, name, nullptr, 0));
    const auto close = [](void* handle) { BCryptCloseAlgorithmProvider(handle, 0); };
    return std::unique_ptr<void, decltype(close)>(algorithm);
}

// What a HostCryptContext holds. The cipher is AES-128 with chained blocks.
struct CipherState {
    uint8_t key[16];
    uint8_t iv[kCryptBlockSize];
    int direction;
};

CipherState& StateOf(HostCryptContext* context)
{
    // The state is laid over the caller's bytes, so a field added to CipherState must still fit
    // into them.
    static_assert(sizeof(CipherState) <= sizeof(HostCryptContext));
    return *reinterpret_cast<CipherState*>(context->bytes);
}

bool Transform(CipherState& state, int direction, uint8_t* out, const uint8_t* in, uint32_t length)
{
    // No padding is added, so only whole blocks pass: with 16-byte blocks, 32 bytes are taken and
    // 40 refused. A refusal leaves the IV as it was.
    if (state.direction != direction || length % kCryptBlockSize != 0) {
        ledger::RecordFault("the cipher was given a partial block, or the other direction's key");
        return false;
    }
    const auto algorithm = OpenAlgorithm(BCRYPT_AES_ALGORITHM);
    BCRYPT_KEY_HANDLE rawKey = nullptr;
    Check(BCryptGenerateSymmetricKey(algorithm.get(), &rawKey, nullptr, 0, state.key,
                                     sizeof state.key, 0));
    // Declared after the provider, so the key is destroyed before the provider it came from is
    // closed.
    const std::unique_ptr<void, decltype(&BCryptDestroyKey)> key(rawKey, BCryptDestroyKey);
    ULONG written = 0;
    const auto transform = direction == kCryptEncrypting ? BCryptEncrypt : BCryptDecrypt;
    // CNG updates state.iv in place, so a message may be split over several calls and the chain
    // goes on. A new message needs HostCryptSetIv again.
    Check(transform(key.get(), const_cast<uint8_t*>(in), length, nullptr, state.iv, sizeof state.iv,
                    out, length, &written, 0));
    return written == length;
}

std::string_view ViewOf(const uint8_t* data, uint32_t length)
{
    return {reinterpret_cast<const char*>(data), length};
}

} // namespace

std::string Sha256(std::string_view bytes)
{
    std::string digest(32, '\0');
    Check(BCryptHash(OpenAlgorithm(BCRYPT_SHA256_ALGORITHM).get(), nullptr, 0,
                     reinterpret_cast<UCHAR*>(const_cast<char*>(bytes.data())),
                     static_cast<ULONG>(bytes.size()), reinterpret_cast<UCHAR*>(digest.data()),
                     static_cast<ULONG>(digest.size())));
    return digest;
}

HOST_IMPLEMENTATION(int, HostCryptSetKey,
                    (HostCryptContext * context, uint32_t blockSize, const uint8_t* key,
                     uint32_t keySize, int direction))
{
    CipherState& state = StateOf(context);
    // A refused size leaves the context unchanged. An accepted key does not reset the IV.
    if (blockSize != kCryptBlockSize || keySize != sizeof state.key)
        return false;
    std::memcpy(state.key, key, keySize);
    state.direction = direction;
    return true;
}

HOST_IMPLEMENTATION(void, HostCryptSetIv, (HostCryptContext * context, const uint8_t* iv))
{
    std::memcpy(StateOf(context).iv, iv, kCryptBlockSize);
}

HOST_IMPLEMENTATION(int, HostCryptEncrypt,
                    (HostCryptContext * context, uint8_t* out, const uint8_t* in, uint32_t length))
{
    return Transform(StateOf(context), kCryptEncrypting, out, in, length);
}

HOST_IMPLEMENTATION(int, HostCryptDecrypt,
                    (HostCryptContext * context, uint8_t* out, const uint8_t* in, uint32_t length))
{
    return Transform(StateOf(context), kCryptDecrypting, out, in, length);
}

HOST_IMPLEMENTATION(void, HostCryptDigest16,
                    (const uint8_t* data, uint32_t length, HostByteString* digest))
{
    // The first half of the 32-byte SHA-256 digest.
    Use(*digest) = Sha256(ViewOf(data, length)).substr(0, 16);
}

HOST_IMPLEMENTATION(int, HostDigestCompute,
                    (int algorithm, const uint8_t* data, uint32_t length, int* digestSize,
                     HostByteString digest))
{
    // For another algorithm neither the size nor the digest is written.
    if (algorithm != kDigestSha256)
        return false;
    *digestSize = static_cast<int>((Use(digest) = Sha256(ViewOf(data, length))).size());
    return true;
}

HOST_IMPLEMENTATION(void, HostDigestToText, (HostByteString digest, HostByteString* text))
{
    Use(*text) = ToHex(Use(digest));
}

} // namespace editor
