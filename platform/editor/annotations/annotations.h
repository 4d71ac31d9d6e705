// The annotations of a shown document that handlers have taken, and which of them are selected.
// They are painted over the kept pixels of the pages, so changing one renders no page again.
// [UI thread]

#pragma once

#include "platform/editor/annotations/annotation.h"
#include "platform/editor/pdf/annotation_list.h"

namespace editor {

class Annotations {
public:
    explicit Annotations(DocumentView& view);

    // Offers every page's annotations to the handlers; only the first call does.
    void LoadOnce();
    // Ends them all, as their document closes.
    void Close();
    // Ends a handler's annotations without a word to it, and leaves them to the pages.
    void Abandon(const AnnotationHandler& handler);

    // From the lowest to the topmost.
    const std::vector<AnnotationRef>& On(const PageView& page) const;
    // Page after page.
    std::vector<AnnotationRef> All() const;
    // Each is null when there is none.
    AnnotationRef Find(int objectNumber) const;
    AnnotationRef At(const PageView& page, POINT point) const;
    bool Has(const PageView& page, pdf_obj* listed) const;
    // False in a document that may not be changed.
    bool AreEditable() const;

    // Null, and nothing added, when no handler takes it.
    AnnotationRef Add(PageView& page, const char* subtype, const HostFloatRect& rect);
    // For one that was removed. Unless a handler takes it, it is only drawn and the result is null.
    AnnotationRef BringBack(PageView& page, pdf_obj* reference, int place);
    // Returns the place that it had in its page's list.
    int Remove(Annotation& annotation);
    void MoveToPage(Annotation& annotation, PageView& page);

    // The focused annotation is one of the selected.
    const AnnotationRef& Focus() const { return m_focus; }
    bool IsSelected(const Annotation& annotation) const;
    void Select(Annotation& annotation);
    void SetFocus(Annotation& annotation);
    void FocusAlone(Annotation& annotation);
    void ClearSelection();

    void Paint(const PageView& page, HDC dc, const RECT& area) const;

private:
    std::vector<AnnotationRef>& ListOf(const PageView& page);
    bool IsOnItsPage(const Annotation& annotation) const;
    AnnotationRef Load(PageView& page, pdf_obj* reference);
    void Enter(const AnnotationRef& annotation);
    int TakeOffPage(const AnnotationRef& annotation);
    void Deselect(const AnnotationRef& annotation);
    void DropFocus();

    DocumentView& m_view;
    bool m_loaded = false;
    std::vector<std::vector<AnnotationRef>> m_pages;
    std::vector<AnnotationRef> m_selection;
    AnnotationRef m_focus;
};

} // namespace editor
