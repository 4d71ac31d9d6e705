#include "sandbox/model/authority.h"

#include "sandbox/base/encoding.h"
#include "sandbox/base/files.h"

// pem.h first, as cms.h declares its PEM functions only after it.
#include <openssl/pem.h>

#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <future>
#include <initializer_list>
#include <stdexcept>

namespace sandbox {
namespace {

using Bio = Owned<BIO, BIO_free>;
using Key = Owned<EVP_PKEY, EVP_PKEY_free>;

constexpr unsigned kKeyBits = 2048;
constexpr int kSerialBits = 127;
constexpr int kValidDays = 3650;
constexpr char kRootFile[] = "root.pem";
constexpr char kServerFile[] = "server.pem";
constexpr char kSignerFile[] = "signer.pem";

struct Extension {
    int id;
    const char* value;
};

// Passes on the result of an OpenSSL call, and throws the library's reason when that is null or 0.
template <class T>
T Check(T result)
{
    if (!result)
        throw std::runtime_error(std::string("OpenSSL: ") +
                                 ERR_error_string(ERR_get_error(), nullptr));
    return result;
}

template <class Write>
std::string WriteToText(Write write)
{
    const Bio bio(Check(BIO_new(BIO_s_mem())));
    Check(write(bio.get()));
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return {data, static_cast<size_t>(size)};
}

Key GenerateKey()
{
    return Key(Check(EVP_RSA_gen(kKeyBits)));
}

void AddNamePart(X509* certificate, int part, const std::string& text)
{
    Check(X509_NAME_add_entry_by_NID(X509_get_subject_name(certificate), part, MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(text.c_str()), -1, -1,
                                     0));
}

void AddExtension(X509* certificate, X509* issuer, Extension extension)
{
    X509V3_CTX context{};
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    const Owned<X509_EXTENSION, X509_EXTENSION_free> encoded(
        Check(X509V3_EXT_conf_nid(nullptr, &context, extension.id, extension.value)));
    Check(X509_add_ext(certificate, encoded.get(), -1));
}

// Without an issuer the certificate signs itself.
Identity Issue(Key key, const std::string& name, const Identity* issuer,
               std::initializer_list<Extension> extensions)
{
    Identity subject{std::move(key), Owned<X509, X509_free>(Check(X509_new()))};
    const Identity& signer = issuer ? *issuer : subject;
    X509* certificate = subject.certificate.get();

    const Owned<BIGNUM, BN_free> serial(Check(BN_new()));
    Check(BN_rand(serial.get(), kSerialBits, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY));
    Check(BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate)));
    Check(X509_set_version(certificate, X509_VERSION_3));
    Check(X509_time_adj_ex(X509_getm_notBefore(certificate), -1, 0, nullptr));
    Check(X509_time_adj_ex(X509_getm_notAfter(certificate), kValidDays, 0, nullptr));
    AddNamePart(certificate, NID_organizationName, "Velmor Sign Sandbox");
    AddNamePart(certificate, NID_commonName, name);
    Check(X509_set_issuer_name(certificate, X509_get_subject_name(signer.certificate.get())));
    Check(X509_set_pubkey(certificate, subject.key.get()));

    AddExtension(certificate, signer.certificate.get(), {NID_subject_key_identifier, "hash"});
    if (issuer)
        AddExtension(certificate, signer.certificate.get(),
                     {NID_authority_key_identifier, "keyid"});
    for (const Extension& extension : extensions)
        AddExtension(certificate, signer.certificate.get(), extension);
    Check(X509_sign(certificate, signer.key.get(), EVP_sha256()));
    return subject;
}

void Save(const Identity& identity, const std::filesystem::path& path)
{
    ReplaceFile(path, WriteToText([&](BIO* bio) {
                    return PEM_write_bio_PrivateKey(bio, identity.key.get(), nullptr, nullptr, 0,
                                                    nullptr, nullptr) &&
                           PEM_write_bio_X509(bio, identity.certificate.get());
                }));
}

Identity Load(const std::filesystem::path& path)
{
    const std::string pem = ReadFile(path);
    const Bio bio(Check(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()))));
    Identity identity;
    identity.key.reset(Check(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)));
    identity.certificate.reset(Check(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)));
    return identity;
}

void Generate(const std::filesystem::path& folder)
{
    auto serverKey = std::async(std::launch::async, GenerateKey);
    auto signerKey = std::async(std::launch::async, GenerateKey);

    // A name of its own keeps two authorities apart in one trust store.
    const Identity root = Issue(GenerateKey(), "Sandbox Authority " + RandomHex(8), nullptr,
                                {{NID_basic_constraints, "critical,CA:TRUE,pathlen:0"},
                                 {NID_key_usage, "critical,keyCertSign,cRLSign"}});
    const Identity server = Issue(serverKey.get(), "localhost", &root,
                                  {{NID_basic_constraints, "critical,CA:FALSE"},
                                   {NID_key_usage, "critical,digitalSignature,keyEncipherment"},
                                   {NID_ext_key_usage, "serverAuth"},
                                   {NID_subject_alt_name, "DNS:localhost"}});
    const Identity signer = Issue(signerKey.get(), "Sandbox Document Signer", &root,
                                  {{NID_basic_constraints, "critical,CA:FALSE"},
                                   {NID_key_usage, "critical,digitalSignature,nonRepudiation"}});

    const std::filesystem::path draft = folder.string() + "." + RandomHex(8);
    Save(root, draft / kRootFile);
    Save(server, draft / kServerFile);
    Save(signer, draft / kSignerFile);

    std::error_code anotherWasFirst;
    std::filesystem::rename(draft, folder, anotherWasFirst);
    if (anotherWasFirst)
        std::filesystem::remove_all(draft);
}

} // namespace

Authority::Authority(const std::filesystem::path& folder)
{
    if (!std::filesystem::exists(folder / kRootFile))
        Generate(folder);
    m_root = Load(folder / kRootFile);
    m_server = Load(folder / kServerFile);
    m_signer = Load(folder / kSignerFile);
}

std::string Authority::CertificatePem() const
{
    return WriteToText([&](BIO* bio) { return PEM_write_bio_X509(bio, m_root.certificate.get()); });
}

std::string Authority::SignDigest(std::string_view digest) const
{
    constexpr unsigned kFlags = CMS_PARTIAL | CMS_DETACHED | CMS_BINARY | CMS_NOSMIMECAP;
    const Owned<CMS_ContentInfo, CMS_ContentInfo_free> message(
        Check(CMS_sign(nullptr, nullptr, nullptr, nullptr, kFlags)));
    CMS_SignerInfo* signer = Check(CMS_add1_signer(message.get(), m_signer.certificate.get(),
                                                   m_signer.key.get(), EVP_sha256(), kFlags));
    Check(CMS_add1_cert(message.get(), m_root.certificate.get()));

    // The content is not here, so the attributes that CMS_final would compute are put in by hand.
    Check(CMS_signed_add1_attr_by_NID(signer, NID_pkcs9_contentType, V_ASN1_OBJECT,
                                      OBJ_nid2obj(NID_pkcs7_data), -1));
    Check(CMS_signed_add1_attr_by_NID(signer, NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING,
                                      digest.data(), static_cast<int>(digest.size())));
    Check(CMS_SignerInfo_sign(signer));
    return WriteToText([&](BIO* bio) { return i2d_CMS_bio(bio, message.get()); });
}

} // namespace sandbox
