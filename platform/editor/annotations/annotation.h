// An annotation that a handler has taken: what stands behind both a HostAnnot and a HostViewAnnot.
// All that it tells is read from its dictionary, which the handler changes as it likes. Whoever
// calls the handler holds a share of the annotation, as any callback may remove it. [UI thread]

#pragma once

#include "platform/editor/annotations/handler.h"
#include "platform/editor/core/date_time.h"
#include "platform/editor/view/page_view.h"

#include <map>
#include <optional>

namespace editor {
class Annotation;
}
HOST_HANDLE_OBJECT(HostAnnot, editor::Annotation);
HOST_HANDLE_OBJECT(HostViewAnnot, editor::Annotation);

namespace editor {

class Annotations;
struct AnnotationState;

class Annotation : public std::enable_shared_from_this<Annotation> {
public:
    Annotation(PageView& page, pdf_obj* reference, std::shared_ptr<AnnotationHandler> handler);

    HostViewAnnot Handle() const { return m_viewLoan.get(); }
    HostAnnot PdfHandle() const { return m_pdfLoan.get(); }
    bool HasEnded() const { return !m_viewLoan; }
    void End();

    PageView& Page() const { return *m_page; }
    void SetPage(PageView& page);
    Annotations& Owner() const;
    const AnnotationHandler& Handler() const { return *m_handler; }

    // Calls a slot whose arguments begin with the page view and the annotation. Throws after End.
    template <class Slot>
    auto CallOnPage(Slot Slots::*slot, auto... arguments) const
    {
        if (HasEnded())
            throw BadHandle("HostViewAnnot");
        return m_handler->Call(slot, m_page->Handle(), Handle(), arguments...);
    }

    // The reference to its dictionary.
    pdf_obj* Object() const { return m_reference.get(); }
    int Number() const { return m_number; }
    std::string Subtype() const;
    // /Rotate: degrees, counter-clockwise in page space.
    int Angle() const;
    int Flags() const;
    HostFloatRect Rect() const;
    void SetRect(const HostFloatRect& rect);
    std::optional<DateTime> Modified() const;
    void SetModified(DateTime date);

    RECT DeviceRect() const { return m_page->ToDevice(Rect()); }
    // All that may be painted for it, handles included.
    RECT PaintedArea() const;
    // Where it is, and where it was at the last call.
    void Repaint();

    std::map<const void*, std::shared_ptr<void>> privateData;
    // Set while its handler is making a change that the editor has asked for.
    std::shared_ptr<const AnnotationState> beforeChange;

private:
    PageView* m_page;
    const PdfObjRef m_reference;
    const int m_number;
    const std::shared_ptr<AnnotationHandler> m_handler;
    HostFloatRect m_paintedRect;
    Loan<HostAnnot> m_pdfLoan{*this};
    Loan<HostViewAnnot> m_viewLoan{*this};
};

using AnnotationRef = std::shared_ptr<Annotation>;

} // namespace editor
