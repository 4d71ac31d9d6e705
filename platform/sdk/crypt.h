// The host's block cipher and digests. [any thread]

#pragma once

#include "platform/sdk/strings.h"

inline constexpr uint32_t kCryptBlockSize = 16;
inline constexpr int kCryptDecrypting = 0;
inline constexpr int kCryptEncrypting = 1;

// Room for the cipher's state. It belongs to the caller and needs no release.
struct HostCryptContext {
    alignas(8) uint8_t bytes[10240]{};
};

HOST_FAMILY(Crypt, 125);
HOST_OPERATION(Crypt, 0, int, HostCryptSetKey,
               (HostCryptContext * context, uint32_t blockSize, const uint8_t* key,
                uint32_t keySize, int direction));
HOST_OPERATION(Crypt, 1, void, HostCryptSetIv, (HostCryptContext * context, const uint8_t* iv));
// Chains whole blocks, starting from the initialisation vector.
HOST_OPERATION(Crypt, 2, int, HostCryptEncrypt,
               (HostCryptContext * context, uint8_t* out, const uint8_t* in, uint32_t length));
HOST_OPERATION(Crypt, 3, int, HostCryptDecrypt,
               (HostCryptContext * context, uint8_t* out, const uint8_t* in, uint32_t length));
// A short digest for telling identifiers apart, not for security.
HOST_OPERATION(Crypt, 4, void, HostCryptDigest16,
               (const uint8_t* data, uint32_t length, HostByteString* digest));

inline constexpr int kDigestSha256 = 1;

HOST_FAMILY(Digest, 126);
// Sets `digest` to the raw digest and `digestSize` to its length.
HOST_OPERATION(Digest, 0, int, HostDigestCompute,
               (int algorithm, const uint8_t* data, uint32_t length, int* digestSize,
                HostByteString digest));
// Upper-case hexadecimal.
HOST_OPERATION(Digest, 1, void, HostDigestToText, (HostByteString digest, HostByteString* text));
