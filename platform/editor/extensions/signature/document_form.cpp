#include "platform/editor/extensions/signature/document_form.h"

#include "platform/editor/core/editor.h"
#include "platform/editor/pdf/annotation_list.h"
#include "platform/editor/pdf/values.h"
#include "platform/editor/view/document_view.h"

#include <functional>
#include <set>

namespace editor {
namespace {

// Signatures exist, and the file may only be appended to.
constexpr int kSignaturesExist = 1;
constexpr int kAppendOnly = 2;
constexpr int kPrintFlag = 4;
constexpr int kDeepestFieldTree = 32;

struct Forms : Component {
    std::vector<std::unique_ptr<DocumentForm>> all;
};

using FieldVisitor = std::function<void(pdf_obj* field, const std::wstring& fullName)>;

bool HasNamedKids(pdf_obj* field)
{
    pdf_obj* kids = Call(pdf_dict_gets, field, "Kids");
    for (int i = 0; i < Call(pdf_array_len, kids); ++i) {
        if (Call(pdf_dict_gets, Call(pdf_array_get, kids, i), "T"))
            return true;
    }
    return false;
}

// Each terminal field once, however the tree is drawn.
void VisitFields(pdf_obj* fields, const std::wstring& parentName, int depth, std::set<int>& seen,
                 const FieldVisitor& visit)
{
    if (depth > kDeepestFieldTree)
        return;
    for (int i = 0; i < Call(pdf_array_len, fields); ++i) {
        pdf_obj* field = Call(pdf_array_get, fields, i);
        const int number = Call(pdf_to_num, field);
        if (!Call(pdf_is_dict, field) || (number > 0 && !seen.insert(number).second))
            continue;
        std::wstring name = parentName;
        if (pdf_obj* partial = Call(pdf_dict_gets, field, "T")) {
            if (!name.empty())
                name += L'.';
            name += TextOf(partial);
        }
        if (HasNamedKids(field))
            VisitFields(Call(pdf_dict_gets, field, "Kids"), name, depth + 1, seen, visit);
        else
            visit(field, name);
    }
}

void VisitFields(pdf_obj* acroForm, const FieldVisitor& visit)
{
    std::set<int> seen;
    VisitFields(Call(pdf_dict_gets, acroForm, "Fields"), L"", 0, seen, visit);
}

} // namespace

DocumentForm::DocumentForm(Document& document) : m_document(document.weak_from_this()) {}

Document& DocumentForm::GetDocument() const
{
    const std::shared_ptr<Document> document = m_document.lock();
    if (!document || document->IsClosed())
        throw BadHandle("the document of the form has closed");
    return *document;
}

bool DocumentForm::IsFor(const Document& document) const
{
    return m_document.lock().get() == &document;
}

pdf_obj* DocumentForm::AcroForm(bool make)
{
    const auto lock = LockEngine();
    PdfDocument& pdf = GetDocument().Pdf();
    pdf_obj* catalog = pdf.Catalog();
    pdf_obj* form = Call(pdf_dict_gets, catalog, "AcroForm");
    if (Call(pdf_is_dict, form) || !make)
        return Call(pdf_is_dict, form) ? form : nullptr;
    const PdfObjRef made(Call(pdf_add_new_dict, pdf.Raw(), 2));
    const PdfObjRef fields(Call(pdf_new_array, pdf.Raw(), 1));
    Call(pdf_dict_puts, made.get(), "Fields", fields.get());
    Call(pdf_dict_puts, catalog, "AcroForm", made.get());
    return Call(pdf_dict_gets, catalog, "AcroForm");
}

int DocumentForm::CountFields(const std::wstring& fullName) const
{
    const auto lock = LockEngine();
    pdf_obj* form = Call(pdf_dict_gets, GetDocument().Pdf().Catalog(), "AcroForm");
    int count = 0;
    VisitFields(form, [&](pdf_obj*, const std::wstring& name) {
        count += !name.empty() && (fullName.empty() || name == fullName);
    });
    return count;
}

PdfObjRef DocumentForm::NewSignatureField()
{
    const auto lock = LockEngine();
    pdf_document* raw = GetDocument().Pdf().Raw();
    NoteFormBeforeChange();
    pdf_obj* form = AcroForm(true);

    const PdfObjRef dict(Call(pdf_new_dict, raw, 6));
    Call(pdf_dict_put_name, dict.get(), PDF_NAME(FT), "Sig");
    Call(pdf_dict_put_name, dict.get(), PDF_NAME(Type), "Annot");
    Call(pdf_dict_put_name, dict.get(), PDF_NAME(Subtype), "Widget");
    Call(pdf_dict_put_int, dict.get(), PDF_NAME(F), int64_t{kPrintFlag});
    Call(pdf_dict_put_rect, dict.get(), PDF_NAME(Rect), fz_empty_rect);
    PdfObjRef field(Call(pdf_add_object, raw, dict.get()));

    pdf_obj* fields = Call(pdf_dict_gets, form, "Fields");
    if (!Call(pdf_is_array, fields)) {
        const PdfObjRef list(Call(pdf_new_array, raw, 1));
        Call(pdf_dict_puts, form, "Fields", list.get());
        fields = Call(pdf_dict_gets, form, "Fields");
    }
    Call(pdf_array_push, fields, field.get());
    const int flags = Call(pdf_dict_get_int, form, PDF_NAME(SigFlags));
    Call(pdf_dict_put_int, form, PDF_NAME(SigFlags),
         int64_t{flags | kSignaturesExist | kAppendOnly});
    m_newFields.push_back(Call(pdf_to_num, field.get()));
    return field;
}

bool DocumentForm::IsNewField(pdf_obj* field) const
{
    const int number = Call(pdf_to_num, field);
    return number > 0 && std::ranges::find(m_newFields, number) != m_newFields.end();
}

std::vector<PdfObjRef> DocumentForm::NewFieldsBesides(const std::vector<PdfObjRef>& given) const
{
    const auto lock = LockEngine();
    pdf_document* raw = GetDocument().Pdf().Raw();
    std::vector<PdfObjRef> others;
    for (const int number : m_newFields) {
        if (std::ranges::none_of(given, [&](const PdfObjRef& field) {
                return Call(pdf_to_num, field.get()) == number;
            }))
            others.push_back(NewReference(raw, number));
    }
    return others;
}

void DocumentForm::PlaceField(int pageIndex, pdf_obj* field, const HostFloatRect& rect)
{
    const auto lock = LockEngine();
    Document& document = GetDocument();
    if (!IsNewField(field))
        throw std::invalid_argument("the field was not made for signing");
    const PdfPage page(document.Pdf(), pageIndex);
    NotePageBeforeChange(page.Object());
    Call(pdf_dict_put, field, PDF_NAME(P), page.Object());
    const fz_rect box = {std::min(rect.left, rect.right), std::min(rect.bottom, rect.top),
                         std::max(rect.left, rect.right), std::max(rect.bottom, rect.top)};
    Call(pdf_dict_put_rect, field, PDF_NAME(Rect), box);
    AddToList(page, field);
    RenderPageAgain(page.Object());
    document.SetModified();
}

void DocumentForm::ShowNewFields() const
{
    for (const auto& [number, old] : m_oldAnnots)
        RenderPageAgain(old.first.get());
}

void DocumentForm::KeepNewFields()
{
    m_newFields.clear();
    m_oldAnnots.clear();
    m_oldAcroForm = {};
    m_oldAcroFormCopy = {};
    acceptedFields.clear();
}

void DocumentForm::DiscardNewFields()
{
    const auto lock = LockEngine();
    Document& document = GetDocument();
    acceptedFields.clear();
    if (m_newFields.empty() && m_oldAnnots.empty())
        return;
    PdfDocument& pdf = document.Pdf();
    for (const auto& [number, old] : m_oldAnnots) {
        if (old.second)
            Call(pdf_dict_puts, old.first.get(), "Annots", old.second.get());
        else
            Call(pdf_dict_dels, old.first.get(), "Annots");
    }
    pdf_obj* catalog = pdf.Catalog();
    const int madeForm = Call(pdf_to_num, Call(pdf_dict_gets, catalog, "AcroForm"));
    if (!m_hadAcroForm) {
        Call(pdf_dict_dels, catalog, "AcroForm");
        if (madeForm > 0)
            Call(pdf_delete_object, pdf.Raw(), madeForm);
    } else if (const int number = Call(pdf_to_num, m_oldAcroForm.get()); number > 0) {
        Call(pdf_update_object, pdf.Raw(), number, m_oldAcroFormCopy.get());
    } else {
        Call(pdf_dict_puts, catalog, "AcroForm", m_oldAcroFormCopy.get());
    }
    for (const int number : m_newFields)
        Call(pdf_delete_object, pdf.Raw(), number);
    for (const auto& [number, old] : m_oldAnnots)
        RenderPageAgain(old.first.get());
    KeepNewFields();
    document.SetModified();
}

void DocumentForm::NoteFormBeforeChange()
{
    if (!m_newFields.empty() || !m_oldAnnots.empty())
        return;
    pdf_obj* value = Call(pdf_dict_gets, GetDocument().Pdf().Catalog(), "AcroForm");
    m_hadAcroForm = Call(pdf_is_dict, value);
    m_oldAcroForm = m_hadAcroForm ? Keep(value) : PdfObjRef();
    m_oldAcroFormCopy = m_hadAcroForm
                            ? PdfObjRef(Call(pdf_deep_copy_obj, Call(pdf_resolve_indirect, value)))
                            : PdfObjRef();
}

void DocumentForm::NotePageBeforeChange(pdf_obj* page)
{
    const int number = Call(pdf_to_num, page);
    if (m_oldAnnots.contains(number))
        return;
    pdf_obj* annots = Call(pdf_dict_gets, page, "Annots");
    m_oldAnnots.emplace(number, std::pair(Keep(page), annots ? Keep(annots) : PdfObjRef()));
}

void DocumentForm::RenderPageAgain(pdf_obj* page) const
{
    Document& document = GetDocument();
    DocumentView* view = document.View();
    if (!view)
        return;
    const int number = Call(pdf_to_num, page);
    for (int i = 0; i < view->PageCount(); ++i) {
        if (Call(pdf_to_num, document.Pdf().PageObject(i)) == number)
            view->Page(i).RenderAgain();
    }
}

DocumentForm& FormOf(Document& document)
{
    std::vector<std::unique_ptr<DocumentForm>>& all = The<Forms>().all;
    std::erase_if(all, [](const auto& form) {
        try {
            form->GetDocument();
            return false;
        } catch (const BadHandle&) {
            return true;
        }
    });
    for (const auto& form : all) {
        if (form->IsFor(document))
            return *form;
    }
    return *all.emplace_back(std::make_unique<DocumentForm>(document));
}

std::vector<PdfObjRef> SignaturesOf(const Document& document)
{
    const auto lock = LockEngine();
    pdf_obj* form = Call(pdf_dict_gets, document.Pdf().Catalog(), "AcroForm");
    std::vector<PdfObjRef> found;
    VisitFields(form, [&](pdf_obj* field, const std::wstring&) {
        pdf_obj* value = Call(pdf_dict_gets, field, "V");
        if (StringOf(InheritedEntry(field, "FT")) == "Sig" && Call(pdf_is_dict, value) &&
            Call(pdf_to_str_len, Call(pdf_dict_gets, value, "Contents")) > 0)
            found.push_back(Keep(value));
    });
    return found;
}

bool HasSignature(const Document& document, pdf_obj* except)
{
    const auto lock = LockEngine();
    const int skipped = Call(pdf_to_num, except);
    return std::ranges::any_of(SignaturesOf(document), [&](const PdfObjRef& signature) {
        return skipped == 0 || Call(pdf_to_num, signature.get()) != skipped;
    });
}

HOST_IMPLEMENTATION(HostDocForm, HostDocGetForm, (HostDoc doc))
{
    return FormOf(Use(doc)).Handle();
}

HOST_IMPLEMENTATION(HostInterForm, HostDocFormGetInterForm, (HostDocForm form))
{
    return Use(form).InterFormHandle();
}

HOST_IMPLEMENTATION(void, HostDocFormDiscardNewFields, (HostDocForm form))
{
    Use(form).DiscardNewFields();
}

HOST_IMPLEMENTATION(int, HostInterFormCountFields, (HostInterForm form, const wchar_t* fullName))
{
    return Use(form).CountFields(fullName ? fullName : L"");
}

} // namespace editor
