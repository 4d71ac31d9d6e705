// What stands behind a document's HostDocForm and HostInterForm: its interactive form, and the
// signature fields that the digital-signature component has made in it and not yet written, so
// that they can be taken back. There is one for each document that has been asked for it.
// [UI thread]

#pragma once

#include "platform/editor/documents/document.h"
#include "platform/sdk/form.h"

#include <map>
#include <vector>

namespace editor {
class DocumentForm;
}
HOST_HANDLE_OBJECT(HostDocForm, editor::DocumentForm);
HOST_HANDLE_OBJECT(HostInterForm, editor::DocumentForm);

namespace editor {

class DocumentForm {
public:
    explicit DocumentForm(Document& document);

    // Throws once the document has closed.
    Document& GetDocument() const;
    bool IsFor(const Document& document) const;

    HostDocForm Handle() const { return m_formLoan.get(); }
    HostInterForm InterFormHandle() const { return m_interFormLoan.get(); }

    // The catalog's /AcroForm, made when there is none.
    pdf_obj* AcroForm(bool make);
    // The terminal fields that have this full name, or all that have a name.
    int CountFields(const std::wstring& fullName) const;

    // A new signature field, listed in the form and not yet on a page.
    PdfObjRef NewSignatureField();
    bool IsNewField(pdf_obj* field) const;
    // The new fields that a signing was not handed, which it leaves unsigned.
    std::vector<PdfObjRef> NewFieldsBesides(const std::vector<PdfObjRef>& given) const;
    // Puts the field's widget on top of the page.
    void PlaceField(int pageIndex, pdf_obj* field, const HostFloatRect& rect);
    // Renders the pages of the new fields again, which have their appearances by now.
    void ShowNewFields() const;
    // The new fields are in a file now.
    void KeepNewFields();
    void DiscardNewFields();

    // Fields that were given to be signed, with the last one still to come.
    std::vector<PdfObjRef> acceptedFields;

private:
    void NoteFormBeforeChange();
    void NotePageBeforeChange(pdf_obj* page);
    void RenderPageAgain(pdf_obj* page) const;

    std::weak_ptr<Document> m_document;
    std::vector<int> m_newFields;
    // What stood in the catalog before the first new field, and a copy of what it led to.
    bool m_hadAcroForm = false;
    PdfObjRef m_oldAcroForm;
    PdfObjRef m_oldAcroFormCopy;
    // The /Annots of each page that was changed, by the page's object number; null when it had
    // none.
    std::map<int, std::pair<PdfObjRef, PdfObjRef>> m_oldAnnots;

    Loan<HostDocForm> m_formLoan{*this};
    Loan<HostInterForm> m_interFormLoan{*this};
};

// The document's one form. [UI thread]
DocumentForm& FormOf(Document& document);

// The signature dictionaries of the form's fields that hold a signature.
std::vector<PdfObjRef> SignaturesOf(const Document& document);
// Whether one of them, other than `except`, is in the document.
bool HasSignature(const Document& document, pdf_obj* except = nullptr);

} // namespace editor
