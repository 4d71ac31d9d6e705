#include "platform/editor/pdf/document.h"

#include "platform/editor/core/files.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/pdf/password.h"
#include "platform/editor/pdf/values.h"

namespace editor {
namespace {

constexpr size_t kHeaderSearchBytes = 1024;
// Behind the bytes of an opened file, for an update such as a signing appends. Only what is used of
// it takes memory.
constexpr size_t kRoomForUpdate = 4 << 20;
// In the result of pdf_authenticate_password.
constexpr int kAuthenticatedAsOwner = 4;

bool HasPdfHeader(std::string_view bytes)
{
    return bytes.substr(0, kHeaderSearchBytes).find("%PDF-") != std::string_view::npos;
}

// A result of 0 when the document stays locked. A failed attempt spoils the key, so the first
// success ends it.
PdfAuthentication Authenticate(pdf_document* document, std::string_view password)
{
    // As this editor writes passwords, as most others do, and none for a file that needs none.
    for (const std::string& attempt :
         {SpellBytesForEngine(password), std::string(password), std::string()}) {
        if (const int result = Call(pdf_authenticate_password, document, attempt.c_str()))
            return {result, attempt};
    }
    return {};
}

} // namespace

std::shared_ptr<PdfDocument> PdfDocument::New()
{
    std::shared_ptr<PdfDocument> document(new PdfDocument);
    document->Attach(PdfDocumentRef(Call(pdf_create_document)));
    Engine([raw = document->Raw()](fz_context* ctx) {
        pdf_dict_put_drop(ctx, pdf_trailer(ctx, raw), PDF_NAME(Info),
                          pdf_add_new_dict(ctx, raw, 0));
    });
    return document;
}

PdfOpenResult PdfDocument::Open(std::string bytes, std::string_view password)
{
    if (!HasPdfHeader(bytes))
        return {kPdfNotPdf};
    try {
        const std::shared_ptr<PdfDocument> document(new PdfDocument);
        document->m_originalSize = bytes.size();
        document->m_originalBytes = std::move(bytes);
        const HostPdfOpenStatus status = document->Parse(password);
        return {status, status == kPdfOpened ? document : nullptr};
    } catch (const std::exception& error) {
        TraceFailure(error);
        return {kPdfDamaged};
    }
}

PdfOpenResult PdfDocument::OpenFile(const std::filesystem::path& path, std::string_view password)
{
    std::optional<std::string> bytes = ReadWholeFile(path, kRoomForUpdate);
    return bytes ? Open(std::move(*bytes), password) : PdfOpenResult{kPdfUnreadable};
}

PdfDocument::~PdfDocument()
{
    // An operation that holds the lock finds a handle either whole or gone.
    const auto lock = LockEngine();
    m_handle = {};
    m_objects.reset();
}

pdf_obj* PdfDocument::Catalog() const
{
    return Engine([&](fz_context* ctx) {
        return pdf_dict_get(ctx, pdf_trailer(ctx, Raw()), PDF_NAME(Root));
    });
}

bool PdfDocument::WasRepaired() const
{
    return Call(pdf_was_repaired, Raw());
}

bool PdfDocument::IsEncrypted() const
{
    return Raw()->crypt != nullptr;
}

uint32_t PdfDocument::Permissions() const
{
    return m_authentication.result & kAuthenticatedAsOwner ? kPdfAllPermissions
                                                           : Call(pdf_document_permissions, Raw());
}

bool PdfDocument::IsPortfolio() const
{
    const auto lock = LockEngine();
    return Call(pdf_is_dict, Call(pdf_dict_gets, Catalog(), "Collection"));
}

void PdfDocument::Attach(PdfDocumentRef document)
{
    m_document = std::move(document);
    m_objects = std::make_unique<PdfObjectTable>(Raw());
    m_handle = Loan<HostPdfDoc>(*this);
}

HostPdfOpenStatus PdfDocument::Parse(std::string_view password)
{
    const StreamRef stream(Call(fz_open_memory,
                                reinterpret_cast<const unsigned char*>(m_originalBytes.data()),
                                m_originalSize));
    Attach(PdfDocumentRef(Call(pdf_open_document_with_stream, stream.get())));
    m_authentication = Authenticate(Raw(), password);
    if (!m_authentication.result)
        return kPdfNeedsPassword;
    Pages();
    return kPdfOpened;
}

} // namespace editor
