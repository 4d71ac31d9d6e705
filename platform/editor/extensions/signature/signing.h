// The digital-signature component's signing: the handler that makes the signatures, and the new
// fields of a shown document, signed into a file at once. [UI thread]
//
// The fields of one signing share one signature dictionary, so the handler is asked once, at the
// last field, for a detached PKCS#7 over the whole file but that signature's /Contents. A file that
// was read whole is appended to, in its own kind of cross-reference, so the signatures that it
// already holds stay valid. A file that had to be repaired can only be written whole: it is when it
// holds no signature, and is refused otherwise.

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/editor/documents/document.h"
#include "platform/editor/extensions/signature/signed_file.h"
#include "platform/editor/pdf/values.h"
#include "platform/sdk/digital_signature.h"

namespace editor {

class SignatureComponent : public Component {
public:
    // A later handler takes the place of an earlier one.
    bool RegisterHandler(const SignatureHandlerCallbacks* handler);
    // Accepts the field; for the last one, writes the signed file, in which only the fields that
    // were accepted are signed.
    bool SignField(const SignParamBlock& params, const SignFieldBlock& field);

private:
    bool SignAndWrite(Document& document, const SignParamBlock& params,
                      const std::filesystem::path& target);
    // The steps of SignAndWrite that may refuse, each telling why. The fields' shared signature
    // dictionary, null when the document may not be signed now.
    PdfObjRef SignatureToFill(Document& document, const std::vector<PdfObjRef>& fields);
    // The handler's signature over the file, put into its /Contents; empty when there is none.
    std::string PutInSignature(const Document& document, std::string& file,
                               const SignatureSpan& span);

    const SignatureHandlerCallbacks* m_handler = nullptr;
    // Signed into a file whose bytes they no longer start from: another signature appended to
    // them would break the first.
    std::vector<std::weak_ptr<Document>> m_signed;
};

// Puts the certificates of the document's signatures into its /DSS; false when it has none.
bool AddValidationInfo(Document& document);

} // namespace editor
