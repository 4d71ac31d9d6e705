#include "platform/editor/documents/document.h"
#include "platform/editor/pdf/values.h"
#include "platform/editor/view/document_view.h"

namespace editor {
namespace {

constexpr int kCertifiedForNoChanges = 1;

bool IsCertifiedAgainstChanges(const PdfDocument& pdf)
{
    pdf_obj* references = Call(pdf_dict_getp, pdf.Catalog(), "Perms/DocMDP/Reference");
    for (int i = 0; i < Call(pdf_array_len, references); ++i) {
        pdf_obj* reference = Call(pdf_array_get, references, i);
        if (StringOf(Call(pdf_dict_gets, reference, "TransformMethod")) == "DocMDP")
            return Call(pdf_to_int, Call(pdf_dict_getp, reference, "TransformParams/P")) ==
                   kCertifiedForNoChanges;
    }
    return false;
}

std::filesystem::path FullPath(const std::filesystem::path& path)
{
    return std::filesystem::absolute(path).lexically_normal();
}

} // namespace

Document::Document(std::shared_ptr<PdfDocument> pdf, const std::filesystem::path& path,
                   Origin origin)
    : readOnly(IsCertifiedAgainstChanges(*pdf)), m_pdf(std::move(pdf)), m_path(FullPath(path)),
      m_origin(origin)
{
}

bool Document::IsAt(const std::filesystem::path& path) const
{
    return !IsNew() && !path.empty() &&
           CompareStringOrdinal(m_path.c_str(), -1, FullPath(path).c_str(), -1, TRUE) == CSTR_EQUAL;
}

void Document::AttachView(DocumentView& view)
{
    m_view = &view;
    m_loan = Loan<HostDoc>(*this);
}

void Document::Close()
{
    m_closed = true;
    ForgetSteps();
    m_view = nullptr;
    m_loan = {};
}

void Document::SetModified()
{
    if (!std::exchange(m_modified, true))
        TellView();
}

void Document::MarkSaved(const std::filesystem::path& path)
{
    m_path = FullPath(path);
    m_origin = Origin::File;
    m_modified = false;
    ForgetSteps();
    TellView();
}

void Document::AddUndoStep(UndoStep step)
{
    m_undoSteps.push_back(std::move(step));
    m_redoSteps.clear();
    SetModified();
}

void Document::Undo()
{
    Replay(m_undoSteps, &UndoStep::undo, m_redoSteps);
}

void Document::Redo()
{
    Replay(m_redoSteps, &UndoStep::redo, m_undoSteps);
}

void Document::Replay(std::vector<UndoStep>& from, std::function<void()> UndoStep::*action,
                      std::vector<UndoStep>& to)
{
    if (from.empty())
        return;
    UndoStep step = std::move(from.back());
    from.pop_back();
    SetModified();
    (step.*action)();
    // A document that closed meanwhile keeps no steps.
    if (!m_closed)
        to.push_back(std::move(step));
}

void Document::ForgetSteps()
{
    m_undoSteps.clear();
    m_redoSteps.clear();
}

bool Document::HasPermission(uint32_t permission) const
{
    return (m_pdf->Permissions() & permission) == permission;
}

bool Document::AllowsAnnotations() const
{
    return mode == kDocModeNormal && HasPermission(kPermissionModifyAnnots);
}

bool Document::HasSignatureFields() const
{
    return Call(pdf_count_signatures, m_pdf->Raw()) > 0;
}

void Document::TellView() const
{
    if (m_view)
        m_view->GetFrame().OnTabChanged();
}

} // namespace editor
