// Writing a PdfDocument. MuPDF's writer changes the document that it rewrites, so it gets a copy.

#include "platform/editor/core/files.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/password.h"
#include "platform/editor/pdf/values.h"

#include <algorithm>
#include <cstring>

namespace editor {
namespace {

// As MuPDF counts: 1.6.
constexpr int kFirstVersionWithAes = 16;
// The encryption dictionary's strings: AES-256 hashes with eight bytes of salt for checking and
// eight for the key, and its encrypted file keys; the hashes of the revisions before it.
constexpr int kFirstAes256Revision = 5;
constexpr size_t kAes256HashBytes = 48;
constexpr size_t kAes256KeyStringBytes = 32;
constexpr size_t kEarlierHashBytes = 32;

// A file in memory. MuPDF's own cannot be read back and cut, which appending an update needs. It
// may start with bytes that it only borrows and that stay as they are, as an update's original
// does.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view kept = {})
        : m_kept(kept), m_position(kept.size()),
          m_output(Call(fz_new_output, 0, this, Write, nullptr, nullptr))
    {
        m_output->seek = Seek;
        m_output->tell = [](fz_context*, void* file) -> int64_t { return Of(file).m_position; };
        m_output->truncate = Truncate;
        m_output->as_stream = AsStream;
    }

    fz_output* Output() const { return m_output.get(); }

    // What was written after the kept bytes.
    std::string Close()
    {
        Call(fz_close_output, Output());
        return std::move(m_bytes);
    }

private:
    static MemoryFile& Of(void* file) { return *static_cast<MemoryFile*>(file); }

    static void Write(fz_context* ctx, void* file, const void* data, size_t size)
    {
        if (!Of(file).Put({static_cast<const char*>(data), size}))
            fz_throw(ctx, FZ_ERROR_GENERIC, "no room for the file, or a kept byte overwritten");
    }

    static void Seek(fz_context*, void* state, int64_t offset, int whence)
    {
        MemoryFile& file = Of(state);
        const size_t origin = whence == SEEK_END   ? file.m_kept.size() + file.m_bytes.size()
                              : whence == SEEK_CUR ? file.m_position
                                                   : 0;
        file.m_position = origin + offset;
    }

    static void Truncate(fz_context* ctx, void* state)
    {
        MemoryFile& file = Of(state);
        if (file.m_position < file.m_kept.size())
            fz_throw(ctx, FZ_ERROR_GENERIC, "a kept byte cut off");
        file.m_bytes.resize(file.m_position - file.m_kept.size());
    }

    // MuPDF reads the file back before it appends, to find the original there.
    static fz_stream* AsStream(fz_context* ctx, void* state)
    {
        const MemoryFile& file = Of(state);
        if (!file.m_kept.empty() && !file.m_bytes.empty())
            fz_throw(ctx, FZ_ERROR_GENERIC, "a file in two parts cannot be read back");
        const std::string_view content = file.m_kept.empty() ? file.m_bytes : file.m_kept;
        return fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(content.data()),
                              content.size());
    }

    // No exception may pass through MuPDF.
    bool Put(std::string_view data)
    try {
        if (m_position < m_kept.size())
            return false;
        m_bytes.replace(m_position - m_kept.size(), data.size(), data);
        m_position += data.size();
        return true;
    } catch (const std::exception&) {
        return false;
    }

    const std::string_view m_kept;
    std::string m_bytes;
    size_t m_position;
    EngineRef<fz_output, fz_drop_output> m_output;
};

// Lets the copy encrypt with the original's key.
class KeyLoan {
public:
    KeyLoan(pdf_document* borrower, pdf_crypt* key) : m_borrower(borrower)
    {
        borrower->crypt = key;
    }
    KeyLoan(const KeyLoan&) = delete;
    KeyLoan& operator=(const KeyLoan&) = delete;
    ~KeyLoan() { m_borrower->crypt = nullptr; }

private:
    pdf_document* m_borrower;
};

// The strings of the encryption dictionary as the key was made from them. A repaired file's
// dictionary is read again after the key is made, and MuPDF then deciphers its strings as though
// they were content: copied as it stands, it would ask for passwords that were never set. The key
// holds no /Perms, but that string is too short for a deciphering to touch, so its copy stands.
void PutKeyStrings(pdf_obj* encrypt, pdf_crypt* key)
{
    const auto put = [&](const char* name, const unsigned char* bytes, size_t size) {
        Call(pdf_dict_puts_drop, encrypt, name,
             Call(pdf_new_string, reinterpret_cast<const char*>(bytes), size));
    };
    const bool aes256 = Call(pdf_crypt_revision, key) >= kFirstAes256Revision;
    const size_t hashBytes = aes256 ? kAes256HashBytes : kEarlierHashBytes;
    put("O", Call(pdf_crypt_owner_password, key), hashBytes);
    put("U", Call(pdf_crypt_user_password, key), hashBytes);
    if (aes256) {
        put("OE", Call(pdf_crypt_owner_encryption, key), kAes256KeyStringBytes);
        put("UE", Call(pdf_crypt_user_encryption, key), kAes256KeyStringBytes);
    }
    Call(pdf_dict_puts_drop, encrypt, "P",
         Call(pdf_new_int, int64_t{Call(pdf_crypt_permissions, key)}));
}

// All that the trailer leads to, and nothing else.
PdfDocumentRef CopyForSaving(pdf_document* original, bool withEncryption)
{
    PdfDocumentRef copy(Call(pdf_create_document));
    copy->version = original->version;
    ObjectCopier copier(copy.get(), /*firstNumber=*/1);
    const auto copyEntry = [&](const char* key, bool direct) {
        pdf_obj* value = Call(pdf_dict_gets, Call(pdf_trailer, original), key);
        if (const PdfObjRef entry = copier.Copy(direct ? Call(pdf_resolve_indirect, value) : value))
            Call(pdf_dict_puts, Call(pdf_trailer, copy.get()), key, entry.get());
    };
    copyEntry("Root", false);
    copyEntry("Info", false);
    // These two must stay out of the encrypted objects.
    copyEntry("ID", true);
    if (withEncryption) {
        copyEntry("Encrypt", true);
        PutKeyStrings(Call(pdf_dict_gets, Call(pdf_trailer, copy.get()), "Encrypt"),
                      original->crypt);
    }
    copier.Commit();
    return copy;
}

// MuPDF counts an object that was added and deleted again, but would not list it as free.
void ListDeletedAdditions(fz_context* ctx, pdf_document* document)
{
    if (document->num_incremental_sections == 0 ||
        document->num_incremental_sections == document->num_xref_sections)
        return;
    const int firstAdded = document->xref_sections[document->num_incremental_sections].num_objects;
    for (int number = firstAdded; number < pdf_xref_len(ctx, document); ++number) {
        pdf_xref_entry* entry = pdf_get_incremental_xref_entry(ctx, document, number);
        if (entry->type == 0)
            entry->type = 'f';
    }
}

// Whether the written file lets the same password in as the original did, with the same rights,
// and gives the same key.
bool OpensLikeOriginal(std::string_view written, pdf_crypt* key,
                       const PdfAuthentication& authentication)
{
    const StreamRef stream(Call(
        fz_open_memory, reinterpret_cast<const unsigned char*>(written.data()), written.size()));
    const PdfDocumentRef reopened(Call(pdf_open_document_with_stream, stream.get()));
    pdf_crypt* writtenKey = reopened->crypt;
    if (!writtenKey || Call(pdf_authenticate_password, reopened.get(),
                            authentication.password.c_str()) != authentication.result)
        return false;
    const int bits = Call(pdf_crypt_length, key);
    return Call(pdf_crypt_length, writtenKey) == bits &&
           Call(pdf_crypt_permissions, writtenKey) == Call(pdf_crypt_permissions, key) &&
           std::memcmp(Call(pdf_crypt_key, writtenKey), Call(pdf_crypt_key, key),
                       static_cast<size_t>(bits) / 8) == 0;
}

pdf_write_options WriteOptions(const PdfSecurity& security)
{
    pdf_write_options options = pdf_default_write_options;
    options.do_compress = 1;
    options.do_encrypt = PDF_ENCRYPT_KEEP;
    if (security.kind != PdfSecurity::Kind::Aes128)
        return options;
    options.do_encrypt = PDF_ENCRYPT_AES_128;
    options.permissions = static_cast<int>(security.permissions);
    // Other readers would try the empty owner password and open the file without asking.
    const std::string& owner =
        security.ownerPassword.empty() ? security.userPassword : security.ownerPassword;
    fz_strlcpy(options.opwd_utf8, SpellBytesForEngine(owner).c_str(), sizeof options.opwd_utf8);
    fz_strlcpy(options.upwd_utf8, SpellBytesForEngine(security.userPassword).c_str(),
               sizeof options.upwd_utf8);
    return options;
}

} // namespace

std::string PdfDocument::Save(const PdfSecurity& security)
{
    const auto lock = LockEngine();
    const bool keepsEncryption = security.kind == PdfSecurity::Kind::AsOpened && IsEncrypted();
    const PdfDocumentRef copy = CopyForSaving(Raw(), keepsEncryption);
    if (security.kind == PdfSecurity::Kind::Aes128)
        copy->version = std::max(copy->version, kFirstVersionWithAes);
    const KeyLoan key(copy.get(), keepsEncryption ? Raw()->crypt : nullptr);
    const pdf_write_options options = WriteOptions(security);
    MemoryFile file;
    Call(pdf_write_document, copy.get(), file.Output(), &options);
    std::string written = file.Close();
    if (keepsEncryption && !OpensLikeOriginal(written, Raw()->crypt, m_authentication))
        throw EncryptionNotKept("the rewrite would not open as the original does");
    return written;
}

bool PdfDocument::SaveToFile(const std::filesystem::path& path, const PdfSecurity& security)
{
    try {
        return WriteWholeFile(path, Save(security));
    } catch (const std::exception& error) {
        TraceFailure(error);
        return false;
    }
}

std::string PdfDocument::SaveUpdate()
{
    if (m_originalBytes.size() != m_originalSize)
        throw EngineError("an update is made while another stands after the original bytes");
    MemoryFile file(OriginalBytes());
    Engine([&](fz_context* ctx) {
        ListDeletedAdditions(ctx, Raw());
        pdf_write_snapshot(ctx, Raw(), file.Output());
    });
    return file.Close();
}

std::string PdfDocument::SaveWithUpdate()
{
    const std::string update = SaveUpdate();
    std::string bytes;
    bytes.reserve(m_originalSize + update.size());
    return bytes.append(OriginalBytes()).append(update);
}

// The original bytes may not move, for MuPDF reads the document from where they lie.
PdfDocument::UpdatedFile::UpdatedFile(PdfDocument& document)
    : m_document(document.shared_from_this())
{
    const std::string update = document.SaveUpdate();
    std::string& bytes = document.m_originalBytes;
    m_inPlace = bytes.capacity() - bytes.size() >= update.size();
    if (m_inPlace) {
        bytes.append(update);
        return;
    }
    m_copy.reserve(bytes.size() + update.size());
    m_copy.append(bytes).append(update);
}

PdfDocument::UpdatedFile::~UpdatedFile()
{
    if (m_inPlace)
        m_document->m_originalBytes.resize(m_document->m_originalSize);
}

} // namespace editor
