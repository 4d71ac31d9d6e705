#include "platform/editor/annotations/annotation.h"
#include "platform/editor/annotations/grips.h"
#include "platform/editor/pdf/values.h"
#include "platform/editor/view/document_view.h"

namespace editor {

Annotation::Annotation(PageView& page, pdf_obj* reference,
                       std::shared_ptr<AnnotationHandler> handler)
    : m_page(&page), m_reference(Keep(reference)), m_number(Call(pdf_to_num, reference)),
      m_handler(std::move(handler)), m_paintedRect(Rect())
{
}

void Annotation::End()
{
    privateData.clear();
    m_pdfLoan = {};
    m_viewLoan = {};
}

void Annotation::SetPage(PageView& page)
{
    Repaint();
    m_page = &page;
    Call(pdf_dict_puts, Object(), "P", page.Page().Object());
    Repaint();
}

Annotations& Annotation::Owner() const
{
    return m_page->View().GetAnnotations();
}

std::string Annotation::Subtype() const
{
    return StringOf(Call(pdf_dict_gets, Object(), "Subtype"));
}

int Annotation::Angle() const
{
    return Call(pdf_dict_get_int, Object(), PDF_NAME(Rotate));
}

int Annotation::Flags() const
{
    return Call(pdf_dict_get_int, Object(), PDF_NAME(F));
}

HostFloatRect Annotation::Rect() const
{
    return ToHost(Call(pdf_dict_get_rect, Object(), PDF_NAME(Rect)));
}

void Annotation::SetRect(const HostFloatRect& rect)
{
    Call(pdf_dict_put_rect, Object(), PDF_NAME(Rect), ToEngine(rect));
}

std::optional<DateTime> Annotation::Modified() const
{
    const int64_t seconds = Call(pdf_dict_get_date, Object(), PDF_NAME(M));
    return seconds > 0 ? std::optional(DateTime(std::chrono::seconds(seconds))) : std::nullopt;
}

void Annotation::SetModified(DateTime date)
{
    Call(pdf_dict_put_date, Object(), PDF_NAME(M), date.time_since_epoch().count());
}

RECT Annotation::PaintedArea() const
{
    return Union(Inflated(DeviceRect(), GripReach()), CallOnPage(&Slots::GetViewBBox));
}

void Annotation::Repaint()
{
    const RECT before = m_page->ToDevice(std::exchange(m_paintedRect, Rect()));
    m_page->View().Repaint(Inflated(before, GripReach()));
    m_page->View().Repaint(PaintedArea());
}

} // namespace editor
