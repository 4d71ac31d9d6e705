// Writing a PdfDocument. MuPDF's writer changes the document that it rewrites, so it gets a copy.

#include "platform/editor/core/files.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/password.h"
#include "platform/editor/pdf/values.h"

#include <algorithm>

namespace editor {
namespace {

// As MuPDF counts: 1.6.
constexpr int kFirstVersionWithAes = 16;

// A file in memory. MuPDF's own cannot be read back and cut, which appending an update needs.
class MemoryFile {
public:
    explicit MemoryFile(std::string bytes = {})
        : m_bytes(std::move(bytes)), m_output(Call(fz_new_output, 0, this, Write, nullptr, nullptr))
    {
        m_output->seek = Seek;
        m_output->tell = [](fz_context*, void* file) -> int64_t { return Of(file).m_position; };
        m_output->truncate = [](fz_context*, void* file) {
            Of(file).m_bytes.resize(Of(file).m_position);
        };
        m_output->as_stream = [](fz_context* ctx, void* file) {
            const std::string& content = Of(file).m_bytes;
            return fz_open_memory(ctx, reinterpret_cast<const unsigned char*>(content.data()),
                                  content.size());
        };
    }

    fz_output* Output() const { return m_output.get(); }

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
            fz_throw(ctx, FZ_ERROR_MEMORY, "no room for the file");
    }

    static void Seek(fz_context*, void* state, int64_t offset, int whence)
    {
        MemoryFile& file = Of(state);
        const size_t origin = whence == SEEK_END   ? file.m_bytes.size()
                              : whence == SEEK_CUR ? file.m_position
                                                   : 0;
        file.m_position = origin + offset;
    }

    // No exception may pass through MuPDF.
    bool Put(std::string_view data)
    try {
        m_bytes.replace(m_position, data.size(), data);
        m_position += data.size();
        return true;
    } catch (const std::exception&) {
        return false;
    }

    std::string m_bytes;
    size_t m_position = 0;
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
    if (withEncryption)
        copyEntry("Encrypt", true);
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
    return file.Close();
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

std::string PdfDocument::SaveWithUpdate()
{
    // Room for the update, so that appending it does not copy the whole file once more.
    std::string bytes;
    bytes.reserve(m_originalBytes.size() + m_originalBytes.size() / 16 + (1 << 20));
    bytes = m_originalBytes;
    MemoryFile file(std::move(bytes));
    Engine([&](fz_context* ctx) {
        ListDeletedAdditions(ctx, Raw());
        pdf_write_snapshot(ctx, Raw(), file.Output());
    });
    return file.Close();
}

} // namespace editor
