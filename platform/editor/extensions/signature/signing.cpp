/*
 * Collects the fields that a plug-in hands over one by one, and with the last of them signs the
 * document and writes it to the target path. SignField checks and gathers the fields; SignAndWrite
 * then puts placeholders into their shared signature dictionary, has the PDF written to memory,
 * lets the registered handler sign those bytes and stores the result. Until the file is on disk,
 * SignatureRollback stands ready to restore the dictionary and the fields. The engine lock is held
 * only for stretches of work on PDF objects, not while the handler or the message boxes run.
 */
#include "platform/editor/extensions/signature/signing.h"

#include "platform/editor/core/files.h"
#include "platform/editor/dialogs/message_box.h"
#include "platform/editor/dialogs/prompts.h"
#include "platform/editor/documents/documents.h"
#include "platform/editor/extensions/signature/document_form.h"
#include "platform/editor/extensions/signature/pkcs7.h"
#include "platform/editor/extensions/signature/signed_file.h"
#include "platform/editor/frame/frames.h"
#include "platform/editor/pdf/values.h"
#include "platform/editor/view/document_view.h"

#include <cwchar>

namespace editor {
namespace {

constexpr const char* kDefaultFilter = "Adobe.PPKLite";
constexpr const char* kDefaultSubFilter = "adbe.pkcs7.detached";

// A shown document, by its PDF.
std::shared_ptr<Document> ShownDocumentOf(HostPdfDoc pdf)
{
    // Only a document with a tab in some frame is found. The shared pointer lets the caller keep
    // the Document object alive through the signing, even if it is closed meanwhile.
    for (const auto& frame : The<Frames>().All()) {
        for (const auto& tab : frame->Tabs()) {
            const auto* view = dynamic_cast<DocumentView*>(tab.get());
            if (view && view->GetDocument().Pdf().Handle() == pdf)
                return view->GetDocument().shared_from_this();
        }
    }
    return nullptr;
}

template <size_t Size>
std::wstring TextOfBlock(const wchar_t (&text)[Size])
{
    // The count stops at the end of the array, so a text that fills it without a terminator is
    // taken whole.
    return {text, wcsnlen(text, Size)};
}

bool IsWriteProtected(const std::filesystem::path& path)
{
    // A path whose attributes cannot be read, such as one that does not exist yet, does not count
    // as protected.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

std::string PdfDateNow()
{
    // This is UTC, which is why the offset in the text is always +00'00'. A time of 14:07:09 ends
    // up as 140709 in front of it.
    SYSTEMTIME now;
    GetSystemTime(&now);
    char text[32];
    snprintf(text, sizeof text, "D:%04u%02u%02u%02u%02u%02u+00'00'", now.wYear, now.wMonth,
             now.wDay, now.wHour, now.wMinute, now.wSecond);
    return text;
}

void Tell(const Document& document, const std::wstring& what)
{
    ShowMessage({Quoted(document.Name()) + L" has not been signed. " + what});
}

// The one signature dictionary that the fields share; null when they do not share one.
pdf_obj* SharedSignature(const std::vector<PdfObjRef>& fields)
{
    pdf_obj* shared = nullptr;
    for (const PdfObjRef& field : fields) {
        pdf_obj* value = Call(pdf_dict_gets, field.get(), "V");
        // The value must be an indirect object, since fields are compared by its object number,
        // and since the written file is searched for a dictionary in an object of its own. An
        // empty list of fields gives null as well.
        if (!Call(pdf_is_indirect, value) || !Call(pdf_is_dict, value) ||
            (shared && Call(pdf_to_num, value) != Call(pdf_to_num, shared)))
            return nullptr;
        shared = value;
    }
    return shared;
}

void PutNameUnlessSet(pdf_obj* dict, const char* key, const char* name)
{
    // A name that the plug-in has set stays; a missing entry or one of another type is replaced.
    // The dictionary takes over the reference to the new name.
    if (!Call(pdf_is_name, Call(pdf_dict_gets, dict, key)))
        Call(pdf_dict_puts_drop, dict, key, Call(pdf_new_name, name));
}

// Leaves room for the signature, which the written file will show where it goes.
void PrepareSignature(pdf_obj* signature, const SignParamBlock& params, pdf_document* raw)
{
    // The array and the zeros below have to match what FindSignatureSpan looks for: a 0, three
    // placeholders of ten digits, and 16384 zero bytes that are written as 32768 digits.
    const PdfObjRef ranges(Call(pdf_new_array, raw, 4));
    Call(pdf_array_push_int, ranges.get(), int64_t{0});
    for (int i = 0; i < 3; ++i)
        Call(pdf_array_push_int, ranges.get(), kByteRangePlaceholder);
    Call(pdf_dict_puts, signature, "ByteRange", ranges.get());
    Call(pdf_dict_puts, signature, "Contents", NewString(std::string(kSignatureRoom, '\0')).get());
    PutNameUnlessSet(signature, "Filter", kDefaultFilter);
    PutNameUnlessSet(signature, "SubFilter", kDefaultSubFilter);
    const std::wstring signer = TextOfBlock(params.signerName);
    if (!signer.empty())
        Call(pdf_dict_puts, signature, "Name", NewTextString(signer).get());
    const std::wstring reason = TextOfBlock(params.reason);
    if (!reason.empty())
        Call(pdf_dict_puts, signature, "Reason", NewTextString(reason).get());
    Call(pdf_dict_puts, signature, "M", NewString(PdfDateNow()).get());
}

// What the file holds, so that the document in memory agrees with it.
void RecordSignature(pdf_obj* signature, pdf_document* raw, const std::string& file,
                     const SignatureSpan& span, std::string_view der)
{
    // These are the same four numbers that FillByteRange wrote into the file.
    const PdfObjRef ranges(Call(pdf_new_array, raw, 4));
    for (const size_t value :
         {size_t{0}, span.contentsBegin, span.contentsEnd, file.size() - span.contentsEnd})
        Call(pdf_array_push_int, ranges.get(), static_cast<int64_t>(value));
    Call(pdf_dict_puts, signature, "ByteRange", ranges.get());
    std::string contents(der);
    // FillContents has accepted the DER by now, so it is no longer than the room and this only
    // pads it, as in the file.
    contents.resize(kSignatureRoom, '\0');
    Call(pdf_dict_puts, signature, "Contents", NewString(contents).get());
}

// Gives the handler's buffer back on every way out.
class HandlerBuffer {
public:
    explicit HandlerBuffer(const SignatureHandlerCallbacks& handler) : m_handler(handler) {}
    // A copy would give the same buffer back twice.
    HandlerBuffer(const HandlerBuffer&) = delete;
    HandlerBuffer& operator=(const HandlerBuffer&) = delete;
    ~HandlerBuffer()
    {
        if (data && m_handler.FreeBuffer)
            m_handler.FreeBuffer(nullptr, &data);
    }

    // The handler sets both through their addresses; while the pointer is null there is nothing to
    // free.
    uint8_t* data = nullptr;
    uint32_t length = 0;

private:
    const SignatureHandlerCallbacks& m_handler;
};

// Puts back what the signing changed in memory unless it went through: the signature dictionary, so
// that no placeholder stays behind to be written by the next attempt, and the values of the fields
// that were left unsigned.
class SignatureRollback {
public:
    // It has to be made before the placeholders go in, because the copy taken here is what gets
    // restored. The object number is kept so that the old content can be put back under it.
    SignatureRollback(pdf_document* raw, pdf_obj* signature)
        : m_raw(raw), m_number(Call(pdf_to_num, signature)),
          m_copy(Call(pdf_deep_copy_obj, Call(pdf_resolve_indirect, signature)))
    {
    }
    SignatureRollback(const SignatureRollback&) = delete;
    SignatureRollback& operator=(const SignatureRollback&) = delete;
    ~SignatureRollback()
    {
        // Null after Dismiss, when the changes are to stay.
        if (!m_raw)
            return;
        // An exception that left a destructor would end the program, so a failure to restore is
        // only traced. The lock is taken here because this runs after the caller's locked block
        // has ended.
        try {
            const auto lock = LockEngine();
            Call(pdf_update_object, m_raw, m_number, m_copy.get());
            for (const auto& [field, value] : m_unsigned)
                Call(pdf_dict_puts, field.get(), "V", value.get());
        } catch (const std::exception& error) {
            TraceFailure(error);
        }
    }

    // A field that was made but never given to be signed goes into the file as an empty
    // signature field, whatever value its maker gave it.
    void LeaveUnsigned(PdfObjRef field)
    {
        pdf_obj* value = Call(pdf_dict_gets, field.get(), "V");
        if (!value)
            return;
        // The value is kept before its entry is deleted, as the entry may hold the last reference
        // to it.
        PdfObjRef kept = Keep(value);
        Call(pdf_dict_dels, field.get(), "V");
        m_unsigned.emplace_back(std::move(field), std::move(kept));
    }

    void Dismiss() { m_raw = nullptr; }

private:
    pdf_document* m_raw;
    int m_number;
    PdfObjRef m_copy;
    // Each field with the value that was taken from it.
    std::vector<std::pair<PdfObjRef, PdfObjRef>> m_unsigned;
};

} // namespace

bool SignatureComponent::RegisterHandler(const SignatureHandlerCallbacks* handler)
{
    // The size must match exactly, so a table built with another layout is refused, as is one that
    // cannot sign.
    if (!handler || handler->header.size != sizeof(SignatureHandlerCallbacks) || !handler->Sign)
        return false;
    // Only the pointer is stored, so the caller's table must stay valid while it is registered. A
    // later registration replaces it.
    m_handler = handler;
    return true;
}

bool SignatureComponent::SignField(const SignParamBlock& params, const SignFieldBlock& block)
{
    const std::shared_ptr<Document> document = ShownDocumentOf(block.doc);
    if (!document)
        return false;
    DocumentForm& form = FormOf(*document);
    PdfObject& field = Use(block.field);
    bool taken = false;
    {
        const auto lock = LockEngine();
        // The document is compared first, because an object number means something only within its
        // own PDF.
        taken = field.Table().Document() == document->Pdf().Raw() && form.IsNewField(field.Value());
        // A field that is handed over twice is accepted both times but listed once.
        const bool known = std::ranges::any_of(form.acceptedFields, [&](const PdfObjRef& f) {
            return Call(pdf_to_num, f.get()) == field.Number();
        });
        if (taken && !known)
            form.acceptedFields.push_back(Keep(field.Value()));
    }
    // A field alone is refused without a word; the signing that it would end is told of.
    if (!taken) {
        if (params.lastField)
            Tell(*document, L"Its signature field was not made for it.");
        return false;
    }
    // Earlier fields are only noted; the last one starts the signing, with its own parameters and
    // target path.
    if (!params.lastField)
        return true;

    const size_t pathLength = wcsnlen(block.targetPath, std::size(block.targetPath));
    // A length equal to the array's size means that no terminator was found, so the path may have
    // been cut off and is not used.
    if (pathLength == 0 || pathLength == std::size(block.targetPath)) {
        form.acceptedFields.clear();
        Tell(*document, L"It was given no valid path to be written to.");
        return false;
    }
    // The accepted fields are cleared so that the next signing starts with none of them. The user
    // is told only if the document is still open.
    const auto fail = [&](const std::exception& error, const wchar_t* reason) {
        TraceFailure(error);
        FormOf(*document).acceptedFields.clear();
        if (!document->IsClosed())
            Tell(*document, reason);
        return false;
    };
    try {
        return SignAndWrite(*document, params, std::wstring(block.targetPath, pathLength));
    } catch (const EncryptionNotKept& error) {
        // This handler has to stand before the general one, which would otherwise catch the error
        // and give the vaguer reason.
        return fail(error,
                    L"It had to be repaired when it was opened, and its encryption could not "
                    L"be written again as it was: the signed file would not open with its "
                    L"passwords. Nothing was written.");
    } catch (const std::exception& error) {
        return fail(error, L"Something went wrong while it was written.");
    }
}

PdfObjRef SignatureComponent::SignatureToFill(Document& document,
                                              const std::vector<PdfObjRef>& fields)
{
    // The list holds weak references, so documents that are gone drop out here and do not have to
    // be removed elsewhere.
    std::erase_if(m_signed, [](const auto& signedOne) { return signedOne.expired(); });
    if (std::ranges::any_of(m_signed, [&](const auto& s) { return s.lock().get() == &document; })) {
        Tell(document, L"It was signed before and has not been opened again since. Open the "
                       L"signed file to sign it once more.");
        return {};
    }
    if (!m_handler) {
        Tell(document, L"No signature handler is installed.");
        return {};
    }
    PdfObjRef signature;
    {
        const auto lock = LockEngine();
        pdf_obj* shared = SharedSignature(fields);
        if (!shared) {
            Tell(document, L"Its signature fields do not share one signature.");
            return {};
        }
        // Nothing in the document has been changed up to here, so the refusals in this function
        // need no rollback.
        signature = Keep(shared);
    }
    // A repaired document is written anew as a whole, which moves the bytes that earlier
    // signatures cover. The dictionary about to be filled does not count as one of them.
    if (document.Pdf().WasRepaired() && HasSignature(document, signature.get())) {
        Tell(document, L"It had to be repaired when it was opened, and signing it would make the "
                       L"signatures that it holds invalid.");
        return {};
    }
    return signature;
}

std::string SignatureComponent::PutInSignature(const Document& document, std::string& file,
                                               const SignatureSpan& span)
{
    // The handler reports its own failures.
    HandlerBuffer made(*m_handler);
    // With /Contents taken out, the bytes before and after it lie together, and the handler gets
    // exactly what the two byte ranges cover in one run. They are put back before the result is
    // looked at, so the span's offsets hold again.
    const std::string contents = CutContents(file, span);
    const int result =
        m_handler->Sign(nullptr, reinterpret_cast<const uint8_t*>(file.data()),
                        static_cast<uint32_t>(file.size()), &made.data, &made.length);
    PutBackContents(file, span, contents);
    // The document may have been closed while the handler ran, and then the signing ends without a
    // message.
    if (result != kSignHandlerDone || document.IsClosed())
        return {};
    std::string_view der;
    if (made.data)
        der = {reinterpret_cast<const char*>(made.data), made.length};
    // Only the DER element itself is used, not what follows it in the buffer. If a buffer of 8192
    // bytes starts with 30 82 0F 00, its first 3844 are taken. Null or damaged data gives a length
    // of 0 and ends in the message below.
    der = der.substr(0, DerElementLength(der));
    if (der.empty()) {
        Tell(document, L"The signature that was made for it is empty or damaged.");
        return {};
    }
    if (!FillContents(file, span, der)) {
        Tell(document, L"Its signature is larger than the room that is kept for it.");
        return {};
    }
    // This has to be a copy, since the handler's buffer is given back on return.
    return std::string(der);
}

bool SignatureComponent::SignAndWrite(Document& document, const SignParamBlock& params,
                                      const std::filesystem::path& target)
{
    DocumentForm& form = FormOf(document);
    // The list is taken over at once, so that it is empty for the next signing however this one
    // ends.
    const std::vector<PdfObjRef> fields = std::move(form.acceptedFields);
    form.acceptedFields.clear();
    form.ShowNewFields();
    PdfDocument& pdf = document.Pdf();

    const PdfObjRef signature = SignatureToFill(document, fields);
    if (!signature)
        return false;
    // Normally an update is appended and the original bytes stay as they are, which earlier
    // signatures depend on. Without original bytes, or after a repair, the file is written whole.
    const bool whole = pdf.OriginalBytes().empty() || pdf.WasRepaired();

    The<Documents>().events.Send(&DocEventCallbacks::OnWillSave, nullptr, document.Handle());
    // Listeners run before the placeholders are in, and one of them may have closed the document.
    if (document.IsClosed())
        return false;
    // An appended update is written where the document's bytes lie, which spares copying them.
    std::string wholeFile;
    std::optional<PdfDocument::UpdatedFile> updated;
    // Declared outside the locked block, so it lasts until the function ends and covers each way
    // out from there, by return or by exception.
    std::optional<SignatureRollback> rollback;
    {
        const auto lock = LockEngine();
        // The old state has to be copied before the next steps change it.
        rollback.emplace(pdf.Raw(), signature.get());
        for (PdfObjRef& other : form.NewFieldsBesides(fields))
            rollback->LeaveUnsigned(std::move(other));
        PrepareSignature(signature.get(), params, pdf.Raw());
        if (whole)
            wholeFile = pdf.Save();
        else
            updated.emplace(pdf);
    }
    std::string& file = updated ? updated->Bytes() : wholeFile;
    // In an appended update the search starts where the update does, so a similar text in the
    // older bytes is not taken for the placeholder.
    const std::optional<SignatureSpan> span =
        FindSignatureSpan(file, updated ? updated->UpdateStart() : 0);
    // SignField catches this and reports it, after the rollback has run.
    if (!span)
        throw EngineError("the written file does not show where its signature goes");
    // The signature covers the byte range itself, so the real numbers must stand there before the
    // handler sees the file.
    FillByteRange(file, *span);

    const std::string der = PutInSignature(document, file, *span);
    if (der.empty())
        return false;
    // The file on disk is touched only now, with the signature already in the bytes.
    if (IsWriteProtected(target) || !WriteWholeFile(target, file)) {
        Tell(document, Quoted(target.filename()) +
                           L" could not be written. Another program may be using it, or its "
                           L"folder may be write-protected or full.");
        return false;
    }

    HostPdfDict pending;
    {
        const auto lock = LockEngine();
        RecordSignature(signature.get(), pdf.Raw(), file, *span, der);
        pending = pdf.Objects().LendDict(signature.get());
    }
    // This waits until the signature is recorded, so that an exception before it still restores
    // the document in memory.
    rollback->Dismiss();
    form.KeepNewFields();
    document.MarkSaved(target);
    // From here on SignatureToFill refuses this document for as long as the object lives.
    m_signed.push_back(document.weak_from_this());
    // This callback is optional and comes last, when the file is written and the document in
    // memory agrees with it.
    if (m_handler->RemovePending)
        m_handler->RemovePending(nullptr, pending);
    return true;
}

} // namespace editor
