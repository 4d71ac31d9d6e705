// What stands behind a HostDoc: a PDF document with its file, its unsaved changes and, when it is
// shown, its view. One without a view may be used on any one thread. [UI thread]

#pragma once

#include "platform/editor/pdf/document.h"
#include "platform/sdk/document.h"

#include <functional>

namespace editor {
class Document;
}
HOST_HANDLE_OBJECT(HostDoc, editor::Document);

namespace editor {

class DocumentView;

// A change that can be taken back, and made again once it has been.
struct UndoStep {
    std::wstring title;
    std::function<void()> undo;
    std::function<void()> redo;
};

class Document : public std::enable_shared_from_this<Document> {
public:
    // The path of a new document only suggests where to save it.
    enum class Origin { File, New };

    Document(std::shared_ptr<PdfDocument> pdf, const std::filesystem::path& path,
             Origin origin = Origin::File);

    PdfDocument& Pdf() const { return *m_pdf; }
    const std::filesystem::path& Path() const { return m_path; }
    std::wstring Name() const { return m_path.filename(); }
    bool IsNew() const { return m_origin == Origin::New; }
    // Whether `path` names the document's own file.
    bool IsAt(const std::filesystem::path& path) const;

    // Both are null unless it is shown.
    HostDoc Handle() const { return m_loan.get(); }
    DocumentView* View() const { return m_view; }
    void AttachView(DocumentView& view);
    // Ends the handle. The object itself stays usable for whoever still holds it.
    void Close();
    bool IsClosed() const { return m_closed; }

    bool IsModified() const { return m_modified; }
    void SetModified();
    // The file at `path` now holds the document; what went before can no longer be undone, nor
    // what was undone be redone.
    void MarkSaved(const std::filesystem::path& path);

    // Each of these leaves the document modified. Undo hands its step to Redo and Redo hands it
    // back; a new step ends what could be redone.
    void AddUndoStep(UndoStep step);
    void Undo();
    void Redo();
    const std::vector<UndoStep>& UndoSteps() const { return m_undoSteps; }
    const std::vector<UndoStep>& RedoSteps() const { return m_redoSteps; }

    bool HasPermission(uint32_t permission) const;
    bool AllowsAnnotations() const;
    bool HasSignatureFields() const;

    int mode = kDocModeNormal;
    // Certified against all changes.
    bool readOnly;

private:
    void TellView() const;
    // Runs the last step of `from` one way and hands it to `to`.
    void Replay(std::vector<UndoStep>& from, std::function<void()> UndoStep::*action,
                std::vector<UndoStep>& to);
    void ForgetSteps();

    const std::shared_ptr<PdfDocument> m_pdf;
    std::filesystem::path m_path;
    Origin m_origin;
    bool m_modified = false;
    bool m_closed = false;
    std::vector<UndoStep> m_undoSteps;
    std::vector<UndoStep> m_redoSteps;
    DocumentView* m_view = nullptr;
    Loan<HostDoc> m_loan;
};

} // namespace editor
