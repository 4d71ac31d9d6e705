// The host operations on PDF documents, their parsers and their writers.

#include "platform/editor/core/operations.h"
#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/held.h"
#include "platform/editor/pdf/values.h"

namespace editor {

// What one parser keeps between calls: the password that each open will use, and shared ownership
// of the document that the last open gave.
struct PdfParser {
    std::string password;
    std::shared_ptr<PdfDocument> document;

    // Replaces the document even when the open failed. PdfOpenResult has null for any status but
    // kPdfOpened, so a failed open lets go of the one held before.
    HostPdfOpenStatus Take(PdfOpenResult opened)
    {
        document = std::move(opened.document);
        return opened.status;
    }
};

// The reference is weak, so a creator does not keep its document alive; a save after the document
// has ended returns 0.
struct PdfCreator {
    std::weak_ptr<PdfDocument> document;
    // Nothing after a protection was refused: the file must not be written without it.
    std::optional<PdfSecurity> security;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostPdfParser, editor::PdfParser);
HOST_HANDLE_OBJECT(HostPdfCreator, editor::PdfCreator);

using namespace editor;

namespace {

// Other bits are masked out before the comparison, so a file that leaves only those unset does not
// count as restricted.
constexpr uint32_t kMeaningfulPermissions =
    PDF_PERM_PRINT | PDF_PERM_MODIFY | PDF_PERM_COPY | PDF_PERM_ANNOTATE | PDF_PERM_FORM |
    PDF_PERM_ACCESSIBILITY | PDF_PERM_ASSEMBLE | PDF_PERM_PRINT_HQ;

std::string PasswordFrom(const char* password)
{
    return password ? password : "";
}

// The length decides, not a terminator. Null, zero and negative lengths give an empty password.
std::string PasswordFrom(const char* password, int length)
{
    return password && length > 0 ? std::string(password, length) : "";
}

} // namespace

HOST_IMPLEMENTATION(HostPdfDoc, HostPdfDocNew, ())
{
    return Give<HostPdfDoc>(PdfDocument::New());
}

HOST_IMPLEMENTATION(void, HostPdfDocDestroy, (HostPdfDoc doc))
{
    Release(doc);
}

HOST_IMPLEMENTATION(HostPdfDoc, HostPdfDocOpenFile, (const wchar_t* path, const char* password))
{
    // The status is dropped here, so a wrong password, a damaged file and an unreadable one all
    // become the same null document. HostPdfParserOpenFile tells them apart.
    return Give<HostPdfDoc>(PdfDocument::OpenFile(path, PasswordFrom(password)).document);
}

HOST_IMPLEMENTATION(void, HostPdfDocClose, (HostPdfDoc doc))
{
    Release(doc);
}

HOST_IMPLEMENTATION(int, HostPdfDocSaveAs, (HostPdfDoc doc, const wchar_t* path, int, int))
{
    // Shared ownership keeps the document alive until the file is written. Without a PdfSecurity
    // argument, the file's encryption stays as it was opened.
    const std::shared_ptr<PdfDocument> document = Held(doc)->shared_from_this();
    return document->SaveToFile(path);
}

HOST_IMPLEMENTATION(HostPdfDict, HostPdfDocGetRoot, (HostPdfDoc doc))
{
    const Held document(doc);
    return document->Objects().LendDict(document->Catalog());
}

HOST_IMPLEMENTATION(HostPdfDict, HostPdfDocGetInfo, (HostPdfDoc doc))
{
    const Held document(doc);
    return document->Objects().LendDict(
        Call(pdf_dict_gets, Call(pdf_trailer, document->Raw()), "Info"));
}

HOST_IMPLEMENTATION(int, HostPdfDocIsPortfolio, (HostPdfDoc doc))
{
    return Held(doc)->IsPortfolio();
}

HOST_IMPLEMENTATION(int, HostPdfDocIsRestricted, (HostPdfDoc doc))
{
    const Held document(doc);
    // A file that withholds only PDF_PERM_COPY differs from the mask in that bit and is
    // restricted. Opening it with the owner password gives all bits, but a DocMDP entry still
    // restricts it.
    return (document->Permissions() & kMeaningfulPermissions) != kMeaningfulPermissions ||
           Call(pdf_is_dict, Call(pdf_dict_getp, document->Catalog(), "Perms/DocMDP"));
}

HOST_IMPLEMENTATION(int, HostPdfDocCountPages, (HostPdfDoc doc))
{
    return Held(doc)->PageCount();
}

HOST_IMPLEMENTATION(HostPdfDict, HostPdfDocGetPageDict, (HostPdfDoc doc, int index))
{
    const Held document(doc);
    return document->Objects().LendDict(document->PageObject(index));
}

HOST_IMPLEMENTATION(HostPdfDict, HostPdfDocInsertPage, (HostPdfDoc doc, int index))
{
    const Held document(doc);
    // With three pages, index 3 appends and index 4 throws. Insertion lists the pages anew, so the
    // same index then finds the new page.
    document->InsertBlankPage(index);
    return document->Objects().LendDict(document->PageObject(index));
}

HOST_IMPLEMENTATION(int, HostPdfDocImportPages, (HostPdfDoc doc, int index, HostPdfDoc source))
{
    Held(doc)->ImportAllPages(index, Use(source));
    return true;
}

HOST_IMPLEMENTATION(HostPdfObj, HostPdfDocGetIndirect, (HostPdfDoc doc, int number))
{
    const Held document(doc);
    return document->Objects().Lend(NewReference(document->Raw(), number).get());
}

HOST_IMPLEMENTATION(int, HostPdfDocAddIndirect, (HostPdfDoc doc, HostPdfObj object))
{
    const Held held(object);
    // An object with a number is not added again. Its number holds only within its own document,
    // so for another one the result is 0.
    if (const int number = held->Number())
        return held->Table().Document() == Use(doc).Raw() ? number : 0;
    auto loose = Loan<HostPdfObj>::Take(object);
    return Use(doc).Objects().AdoptAsIndirect(std::move(loose));
}

HOST_IMPLEMENTATION(void, HostPdfDocDeleteIndirect, (HostPdfDoc doc, int number))
{
    Call(pdf_delete_object, Held(doc)->Raw(), number);
}

HOST_IMPLEMENTATION(HostPdfParser, HostPdfParserNew, ())
{
    return GiveNew<HostPdfParser>();
}

HOST_IMPLEMENTATION(void, HostPdfParserDestroy, (HostPdfParser parser))
{
    Release(parser);
}

HOST_IMPLEMENTATION(void, HostPdfParserSetPassword, (HostPdfParser parser, const char* password))
{
    Use(parser).password = PasswordFrom(password);
}

HOST_IMPLEMENTATION_FAILING_WITH(kPdfUnreadable, HostPdfOpenStatus, HostPdfParserOpenFile,
                                 (HostPdfParser parser, const wchar_t* path, int))
{
    // The password stays in the parser, so after kPdfNeedsPassword a caller can set another and
    // open again.
    return Use(parser).Take(PdfDocument::OpenFile(path, Use(parser).password));
}

HOST_IMPLEMENTATION_FAILING_WITH(kPdfUnreadable, HostPdfOpenStatus, HostPdfParserOpenMemory,
                                 (HostPdfParser parser, const void* bytes, uint32_t size, int))
{
    // The document gets its own copy of the bytes, so the caller's buffer need not outlive this
    // call.
    return Use(parser).Take(PdfDocument::Open(std::string(static_cast<const char*>(bytes), size),
                                              Use(parser).password));
}

HOST_IMPLEMENTATION(HostPdfDoc, HostPdfParserGetDocument, (HostPdfParser parser))
{
    // Null until an open succeeds. The handle is lent: it ends with the document, which the parser
    // may be the last to own.
    const std::shared_ptr<PdfDocument>& document = Use(parser).document;
    return document ? document->Handle() : nullptr;
}

HOST_IMPLEMENTATION(void, HostPdfParserClose, (HostPdfParser parser, int))
{
    Use(parser).document.reset();
}

HOST_IMPLEMENTATION(HostPdfCreator, HostPdfCreatorNew, (HostPdfDoc doc))
{
    return GiveNew<HostPdfCreator>(Held(doc)->weak_from_this(), PdfSecurity());
}

HOST_IMPLEMENTATION(void, HostPdfCreatorDestroy, (HostPdfCreator creator))
{
    Release(creator);
}

HOST_IMPLEMENTATION(void, HostPdfCreatorRemoveSecurity, (HostPdfCreator creator))
{
    // This also fills the setting that a refused encryption left empty, so saving works again,
    // without protection.
    Use(creator).security = PdfSecurity{PdfSecurity::Kind::None};
}

HOST_IMPLEMENTATION(int, HostPdfCreatorSetEncryption,
                    (HostPdfCreator creator, uint32_t permissions, const char* userPassword,
                     int userLength, const char* ownerPassword, int ownerLength, int cipher,
                     int keyBytes, int encryptMetadata))
{
    std::optional<PdfSecurity>& security = Use(creator).security;
    // Cleared before the checks, so that a refusal cannot leave an earlier setting in force. An
    // AES request with another key size returns 0, and HostPdfCreatorSave then writes nothing
    // until a setting is accepted.
    security.reset();
    if (cipher != kPdfCipherAes || keyBytes != kPdfAes128KeyBytes || !encryptMetadata)
        return false;
    security = {PdfSecurity::Kind::Aes128, PasswordFrom(userPassword, userLength),
                PasswordFrom(ownerPassword, ownerLength), permissions};
    return true;
}

HOST_IMPLEMENTATION(int, HostPdfCreatorSave, (HostPdfCreator creator, const wchar_t* path, int))
{
    const PdfCreator& writer = Use(creator);
    const std::shared_ptr<PdfDocument> document = writer.document.lock();
    // The checks run before SaveToFile, so an ended document or a refused protection leaves the
    // file at the path untouched.
    return document && writer.security && document->SaveToFile(path, *writer.security);
}
