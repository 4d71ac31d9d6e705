// The sandbox's certificate authority, with the two certificates it has issued: one for HTTPS on
// localhost and one that signs documents. All keys are generated on this machine.

#pragma once

#include "sandbox/base/owned.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace sandbox {

struct Identity {
    Owned<EVP_PKEY, EVP_PKEY_free> key;
    Owned<X509, X509_free> certificate;
};

class Authority {
public:
    // Loads the authority kept in the folder, and generates it when the folder does not exist.
    // Sandboxes that start together on one folder all end up with the same authority.
    explicit Authority(const std::filesystem::path& folder);

    std::string CertificatePem() const;
    const Identity& Server() const { return m_server; }

    // A detached PKCS#7 (DER) for the content that has this SHA-256 digest.
    std::string SignDigest(std::string_view digest) const;

private:
    Identity m_root;
    Identity m_server;
    Identity m_signer;
};

} // namespace sandbox
