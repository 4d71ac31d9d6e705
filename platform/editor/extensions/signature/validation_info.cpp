// The validation information of a document's signatures: the certificates that each PKCS#7 carries,
// gathered in the catalog's /DSS, where readers find them without asking the network.

#include "platform/editor/extensions/signature/document_form.h"
#include "platform/editor/extensions/signature/pkcs7.h"
#include "platform/editor/extensions/signature/signing.h"
#include "platform/editor/pdf/values.h"

#include <set>

namespace editor {
namespace {

// The owner's entry under `key` when it is of the kind that `is` tells, else a new one that `make`
// makes in its place.
template <typename Is, typename Make>
pdf_obj* EntryIn(pdf_obj* owner, const char* key, Is is, Make make)
{
    pdf_obj* entry = Call(pdf_dict_gets, owner, key);
    if (Call(is, entry))
        return entry;
    const PdfObjRef made(make());
    Call(pdf_dict_puts, owner, key, made.get());
    return Call(pdf_dict_gets, owner, key);
}

std::string StreamBytes(pdf_obj* stream)
{
    if (!Call(pdf_is_stream, stream))
        return {};
    const BufferRef buffer(Call(pdf_load_stream, stream));
    return BytesOf(buffer.get());
}

} // namespace

bool AddValidationInfo(Document& document)
{
    const auto lock = LockEngine();
    std::vector<std::string> certificates;
    for (const PdfObjRef& signature : SignaturesOf(document)) {
        const std::string contents = StringOf(Call(pdf_dict_gets, signature.get(), "Contents"));
        const std::string_view der(contents.data(), DerElementLength(contents));
        for (std::string& certificate : CertificatesOf(der))
            certificates.push_back(std::move(certificate));
    }
    if (certificates.empty())
        return false;

    pdf_document* raw = document.Pdf().Raw();
    pdf_obj* store = EntryIn(document.Pdf().Catalog(), "DSS", pdf_is_dict,
                             [&] { return Call(pdf_add_new_dict, raw, 2); });
    pdf_obj* listed =
        EntryIn(store, "Certs", pdf_is_array, [&] { return Call(pdf_new_array, raw, 4); });
    std::set<std::string> present;
    for (int i = 0; i < Call(pdf_array_len, listed); ++i)
        present.insert(StreamBytes(Call(pdf_array_get, listed, i)));
    for (const std::string& certificate : certificates) {
        if (!present.insert(certificate).second)
            continue;
        const BufferRef data = NewBuffer(certificate);
        const PdfObjRef stream(Call(pdf_add_stream, raw, data.get(), nullptr, 0));
        Call(pdf_array_push, listed, stream.get());
    }
    document.SetModified();
    return true;
}

} // namespace editor
