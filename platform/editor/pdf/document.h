// A PDF document in memory; it holds no file. [any thread]
//
// Opening, reading, drawing and saving leave its objects as they are, so an update holds only what
// was really changed. What fails throws, unless it has a result that says so.
//
// Change the page tree only through this class. Do not use MuPDF's pdf_load_page on the document:
// it makes up appearances in copies of the annotations, which cuts lent handles off from them.

#pragma once

#include "platform/editor/pdf/object.h"
#include "platform/sdk/pdf_document.h"

#include <filesystem>
#include <span>
#include <vector>

namespace editor {
class PdfDocument;
}

HOST_HANDLE_OBJECT(HostPdfDoc, editor::PdfDocument);

namespace editor {

using PdfDocumentRef = EngineRef<pdf_document, pdf_drop_document>;

struct PdfOpenResult {
    HostPdfOpenStatus status;
    // Null unless the status is kPdfOpened. It may have no pages.
    std::shared_ptr<PdfDocument> document = nullptr;
};

// How a saved file is protected.
struct PdfSecurity {
    enum class Kind { AsOpened, None, Aes128 };

    Kind kind = Kind::AsOpened;
    // For Aes128, in UTF-8. Without an owner password the user password serves as both.
    std::string userPassword = {};
    std::string ownerPassword = {};
    uint32_t permissions = kPdfAllPermissions;
};

// How MuPDF let the document be read: its result, and the password as it was passed.
struct PdfAuthentication {
    int result = 0;
    std::string password = {};
};

// A rewrite that would not open with the document's passwords, or not with its key, is refused
// whole; nothing of it was written.
struct EncryptionNotKept : EngineError {
    using EngineError::EngineError;
};

class PdfDocument : public std::enable_shared_from_this<PdfDocument> {
public:
    // Without pages.
    static std::shared_ptr<PdfDocument> New();
    // The password is UTF-8. A file that has lost pages counts as damaged. Neither throws.
    static PdfOpenResult Open(std::string bytes, std::string_view password = {});
    static PdfOpenResult OpenFile(const std::filesystem::path& path,
                                  std::string_view password = {});

    ~PdfDocument();

    pdf_document* Raw() const { return m_document.get(); }
    pdf_obj* Catalog() const;

    // Lent until the document ends, as are the handles of its objects.
    HostPdfDoc Handle() const { return m_handle.get(); }
    PdfObjectTable& Objects() { return *m_objects; }

    // Empty for a new document.
    std::string_view OriginalBytes() const { return {m_originalBytes.data(), m_originalSize}; }
    // The file's cross-references had to be rebuilt, so no update can be appended to it.
    bool WasRepaired() const;
    bool IsEncrypted() const;
    // MuPDF's PDF_PERM_ bits; all of them when the owner password opened the document.
    uint32_t Permissions() const;
    bool IsPortfolio() const;

    int PageCount();
    // The reference to the page's dictionary, valid until pages come or go; null without that page.
    pdf_obj* PageObject(int index);

    // Pages go in at an index from 0 to the page count. `page` is a reference, as pdf_add_page
    // gives one.
    void InsertPage(int index, pdf_obj* page);
    void InsertBlankPage(int index, float width = 612, float height = 792);
    // Copies the pages with all that they hold, annotations and /PieceInfo included. References to
    // pages that stay behind become null. The source may be this document.
    void ImportPages(int index, PdfDocument& source, std::span<const int> sourcePages);
    void ImportAllPages(int index, PdfDocument& source);
    // References to the page, such as its entry in a name tree, lead to nothing afterwards.
    void DeletePage(int index);

    // The whole document, without what nothing refers to. Signatures in it do not survive this.
    // Kept encryption keeps the passwords, the permissions and the key, or EncryptionNotKept is
    // thrown.
    std::string Save(const PdfSecurity& security = {});
    // Afterwards the file is wholly new or wholly what it was. Does not throw.
    [[nodiscard]] bool SaveToFile(const std::filesystem::path& path,
                                  const PdfSecurity& security = {});
    // The original bytes and then one update with every change since they were opened. Not for a
    // new or a repaired document.
    std::string SaveWithUpdate();
    // Only that update, to be written after the original bytes; empty when nothing changed.
    std::string SaveUpdate();

    // What SaveWithUpdate gives, made after the original bytes where they lie when the room that
    // was kept behind them takes the update, which spares copying them. The bytes of the update
    // may be changed, but no original one, and there may not be more of them. Afterwards the
    // original bytes are as they were. [UI thread]
    class UpdatedFile {
    public:
        explicit UpdatedFile(PdfDocument& document);
        UpdatedFile(const UpdatedFile&) = delete;
        UpdatedFile& operator=(const UpdatedFile&) = delete;
        ~UpdatedFile();

        std::string& Bytes() { return m_inPlace ? m_document->m_originalBytes : m_copy; }
        size_t UpdateStart() const { return m_document->m_originalSize; }

    private:
        const std::shared_ptr<PdfDocument> m_document;
        bool m_inPlace = false;
        std::string m_copy;
    };

private:
    PdfDocument() = default;

    void Attach(PdfDocumentRef document);
    HostPdfOpenStatus Parse(std::string_view password);
    const std::vector<PdfObjRef>& Pages();
    void InsertPages(int index, std::span<const PdfObjRef> added);
    void SetPages(std::span<pdf_obj* const> pages);

    // With room behind them for an update; only the first m_originalSize are the file's.
    std::string m_originalBytes;
    size_t m_originalSize = 0;
    PdfDocumentRef m_document;
    PdfAuthentication m_authentication;
    // The leaves of the page tree, and the root that they were listed from.
    std::vector<PdfObjRef> m_pages;
    PdfObjRef m_listedRoot;
    std::unique_ptr<PdfObjectTable> m_objects;
    Loan<HostPdfDoc> m_handle;
};

} // namespace editor
