/*
 * Keeps, for each page of a document, the annotations that handlers have taken, in the order in
 * which the page lists them, together with a selection and a focus. Load offers a PDF reference to
 * the handler for its subtype, and what the handler accepts goes through Enter into the page's
 * list, which Paint walks upwards and At walks downwards. Adding, removing and moving keep that
 * list in step with the list in the PDF, which must be written before Enter can ask it for a
 * place. Handlers are called in the middle of many of these steps, so the state is mostly brought
 * up to date before a call.
 */
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/grips.h"
#include "platform/editor/graphics/device.h"
#include "platform/editor/pdf/render.h"
#include "platform/editor/pdf/values.h"
#include "platform/editor/view/document_view.h"

#include <ranges>

namespace editor {
namespace {

// Compares addresses, so only the very same object counts, not another one made for the same PDF
// reference.
bool Contains(const std::vector<AnnotationRef>& list, const Annotation& annotation)
{
    return std::ranges::find(list, &annotation, &AnnotationRef::get) != list.end();
}

PdfObjRef NewDictionary(const PdfPage& page, const char* subtype, const HostFloatRect& rect)
{
    // The dictionary is added to the document as an object of its own, since Load turns away a
    // reference without an object number. The 10 is only the initial room, and the dictionary
    // grows as needed.
    PdfObjRef reference(Call(pdf_add_new_dict, page.Document()->Raw(), 10));
    pdf_obj* dict = reference.get();
    Call(pdf_dict_put, dict, PDF_NAME(Type), PDF_NAME(Annot));
    Call(pdf_dict_put_name, dict, PDF_NAME(Subtype), subtype);
    Call(pdf_dict_put_rect, dict, PDF_NAME(Rect), ToEngine(rect));
    Call(pdf_dict_put, dict, PDF_NAME(P), page.Object());
    // The engine expects seconds since 1970, so the clock behind Now must count in seconds.
    Call(pdf_dict_put_date, dict, PDF_NAME(M), Now().time_since_epoch().count());
    return reference;
}

// The device is lent to the handler for this one call. The frame comes second so that it lies over
// what the handler has drawn.
void Draw(const Annotation& annotation, HDC dc, bool selected)
{
    const PageView& page = annotation.Page();
    const HostPaintContext context{page.View().Hwnd(), dc};
    const HostMatrix matrix = page.PageToDevice();
    const Loan<HostDevice> device(std::make_shared<Device>(dc));
    annotation.Handler().Call(&Slots::Draw, page.Handle(), &context, annotation.Handle(),
                              device.get(), &matrix);
    if (selected)
        annotation.Handler().Call(&Slots::DrawFrame, page.Handle(), &context, annotation.Handle());
}

} // namespace

Annotations::Annotations(DocumentView& view)
    : m_view(view), m_pages(static_cast<size_t>(view.PageCount()))
{
}

void Annotations::LoadOnce()
{
    // The flag is set before any handler runs, so a call that comes back in from OnLoaded returns
    // at once.
    if (std::exchange(m_loaded, true) || The<AnnotationHandlers>().registered.empty())
        return;
    for (int i = 0; i < m_view.PageCount(); ++i) {
        PageView& page = m_view.Page(i);
        for (const PdfObjRef& listed : ListedAnnotations(page.Page())) {
            // Paint draws a taken annotation from now on, so the page's kept pixels have to be
            // made anew.
            if (Load(page, listed.get()))
                page.RenderAgain();
        }
    }
}

AnnotationRef Annotations::Load(PageView& page, pdf_obj* reference)
{
    const int number = Call(pdf_to_num, reference);
    auto handler =
        The<AnnotationHandlers>().For(StringOf(Call(pdf_dict_gets, reference, "Subtype")));
    // Number 0 means a dictionary written directly into the list, which nothing could find again
    // later. A number already present is refused, so no object is entered twice, on whichever page
    // it is listed.
    if (!handler || number == 0 || Find(number))
        return nullptr;
    auto annotation = std::make_shared<Annotation>(page, reference, handler);
    // The annotation enters the page's list only once its handler has agreed, so during this call
    // Find does not yet return it.
    if (!handler->Call(&Slots::OnLoaded, annotation->PdfHandle(), page.ViewPageHandle()))
        return nullptr;
    Enter(annotation);
    return annotation;
}

// Keeps the page's list sorted by place in the PDF list. With places 0, 2 and 5 present, an
// annotation at place 3 goes in before the one at 5. Places are asked for each time and not
// stored, because adding or removing another annotation shifts them.
void Annotations::Enter(const AnnotationRef& annotation)
{
    const auto placeOf = [](const AnnotationRef& each) {
        return PlaceInList(each->Page().Page(), each->Number());
    };
    std::vector<AnnotationRef>& list = ListOf(annotation->Page());
    list.insert(std::ranges::upper_bound(list, placeOf(annotation), {}, placeOf), annotation);
    annotation->Repaint();
}

void Annotations::Close()
{
    // The copy keeps the annotations alive while the members are emptied. A handler that asks
    // during ReleaseAnnot therefore finds no annotation, selection or focus.
    std::vector<AnnotationRef> ending = All();
    m_focus = nullptr;
    m_selection.clear();
    // Each page keeps an empty list, as ListOf and On still index by page.
    std::ranges::fill(m_pages, std::vector<AnnotationRef>());
    for (const AnnotationRef& annotation : ending) {
        annotation->Handler().Call(&Slots::ReleaseAnnot, annotation->Handle());
        annotation->End();
    }
}

void Annotations::Abandon(const AnnotationHandler& handler)
{
    // The predicate also does the work: it ends what belongs to the handler, compared by address,
    // and then reports what has ended. The selection and the focus are pruned afterwards by that
    // same mark, without OnDeselect or OnKillFocus.
    const auto endIfItsOwn = [&](const AnnotationRef& annotation) {
        if (&annotation->Handler() == &handler) {
            annotation->End();
            annotation->Page().RenderAgain();
        }
        return annotation->HasEnded();
    };
    for (std::vector<AnnotationRef>& list : m_pages)
        std::erase_if(list, endIfItsOwn);
    std::erase_if(m_selection, std::mem_fn(&Annotation::HasEnded));
    if (m_focus && m_focus->HasEnded())
        m_focus = nullptr;
}

std::vector<AnnotationRef>& Annotations::ListOf(const PageView& page)
{
    // An index beyond the pages counted at construction throws instead of reaching foreign memory.
    return m_pages.at(static_cast<size_t>(page.Index()));
}

const std::vector<AnnotationRef>& Annotations::On(const PageView& page) const
{
    return m_pages.at(static_cast<size_t>(page.Index()));
}

std::vector<AnnotationRef> Annotations::All() const
{
    std::vector<AnnotationRef> all;
    std::ranges::copy(m_pages | std::views::join, std::back_inserter(all));
    return all;
}

AnnotationRef Annotations::Find(int objectNumber) const
{
    // Load lets no number in twice, so the first match is the only one.
    const std::vector<AnnotationRef> all = All();
    const auto found = std::ranges::find(all, objectNumber, &Annotation::Number);
    return found == all.end() ? nullptr : *found;
}

AnnotationRef Annotations::At(const PageView& page, POINT point) const
{
    // Goes from the topmost down, so of two overlapping annotations the one painted last is hit.
    // PtInRect leaves out the right and bottom edges: in {10, 10, 20, 20} the point (19, 19) hits
    // and (20, 20) does not.
    for (const AnnotationRef& annotation : On(page) | std::views::reverse) {
        const RECT rect = annotation->DeviceRect();
        if (PtInRect(&rect, point) && !(annotation->Flags() & kUnseenFlags))
            return annotation;
    }
    return nullptr;
}

bool Annotations::Has(const PageView& page, pdf_obj* listed) const
{
    // Compares object numbers, so a directly written entry, with number 0, is never found.
    return std::ranges::count(On(page), Call(pdf_to_num, listed), &Annotation::Number) > 0;
}

bool Annotations::IsOnItsPage(const Annotation& annotation) const
{
    return Contains(On(annotation.Page()), annotation);
}

bool Annotations::AreEditable() const
{
    return !m_view.GetDocument().readOnly && m_view.GetDocument().AllowsAnnotations();
}

AnnotationRef Annotations::Add(PageView& page, const char* subtype, const HostFloatRect& rect)
{
    if (!AreEditable())
        return nullptr;
    const PdfObjRef reference = NewDictionary(page.Page(), subtype, rect);
    // Must precede Load, because Enter looks up the place in the PDF list. If no handler takes the
    // annotation, the entry is withdrawn again below.
    AddToList(page.Page(), reference.get());
    AnnotationRef annotation = Load(page, reference.get());
    if (!annotation)
        RemoveFromList(page.Page(), Call(pdf_to_num, reference.get()));
    return annotation;
}

AnnotationRef Annotations::BringBack(PageView& page, pdf_obj* reference, int place)
{
    AddToList(page.Page(), reference, place);
    AnnotationRef annotation = Load(page, reference);
    // With no handler to paint it, the annotation can only show as part of the page's own pixels.
    if (!annotation)
        page.RenderAgain();
    return annotation;
}

int Annotations::TakeOffPage(const AnnotationRef& annotation)
{
    // Repaint comes first, while the annotation still belongs to the page that it leaves. The
    // caller must pass a reference held outside the page's list, since the erase would change one
    // inside it.
    annotation->Repaint();
    std::erase(ListOf(annotation->Page()), annotation);
    return RemoveFromList(annotation->Page().Page(), annotation->Number());
}

int Annotations::Remove(Annotation& annotation)
{
    // Holds the annotation until the end, as the lists may have held the last other references.
    // The handler hears of the lost focus and selection first, then of the removal, and last it
    // releases its own data, all before End.
    const AnnotationRef removed = annotation.shared_from_this();
    Deselect(removed);
    const int place = TakeOffPage(removed);
    removed->Handler().Call(&Slots::OnRemoved, removed->Handle());
    removed->Handler().Call(&Slots::ReleaseAnnot, removed->Handle());
    removed->End();
    return place;
}

void Annotations::MoveToPage(Annotation& annotation, PageView& page)
{
    if (!IsOnItsPage(annotation) || &page.View() != &m_view)
        throw std::invalid_argument("no move between those pages");
    const AnnotationRef moved = annotation.shared_from_this();
    // The order matters: TakeOffPage works on the old page, SetPage switches, and Enter needs the
    // new page's PDF list to hold the annotation already. Selection and focus stay as they are.
    TakeOffPage(moved);
    moved->SetPage(page);
    AddToList(page.Page(), moved->Object());
    Enter(moved);
}

bool Annotations::IsSelected(const Annotation& annotation) const
{
    return Contains(m_selection, annotation);
}

void Annotations::Select(Annotation& annotation)
{
    if (IsSelected(annotation) || !IsOnItsPage(annotation))
        return;
    // Entered before OnSelect is called, so that the handler already finds it selected.
    m_selection.push_back(annotation.shared_from_this());
    annotation.Repaint();
    annotation.Handler().Call(&Slots::OnSelect, annotation.Handle());
}

void Annotations::Deselect(const AnnotationRef& annotation)
{
    // The focus goes first, which keeps the focused annotation among the selected.
    if (annotation == m_focus)
        DropFocus();
    if (std::erase(m_selection, annotation) == 0)
        return;
    annotation->Repaint();
    annotation->Handler().Call(&Slots::OnDeselect, annotation->Handle());
}

void Annotations::SetFocus(Annotation& annotation)
{
    if (m_focus.get() == &annotation || !IsOnItsPage(annotation))
        return;
    // The old annotation loses only the focus and stays selected; FocusAlone is the one that
    // deselects the others. Select does nothing if the new one is selected already.
    DropFocus();
    Select(annotation);
    m_focus = annotation.shared_from_this();
    annotation.Repaint();
    annotation.Handler().Call(&Slots::OnSetFocus, annotation.Handle());
}

void Annotations::DropFocus()
{
    // Focus is cleared before the handler is told, so a call coming back from OnKillFocus finds
    // none and cannot report the loss twice.
    if (const AnnotationRef old = std::exchange(m_focus, nullptr)) {
        old->Repaint();
        old->Handler().Call(&Slots::OnKillFocus, old->Handle());
    }
}

void Annotations::FocusAlone(Annotation& annotation)
{
    // Walks a copy, because Deselect erases from m_selection and its argument must outlive that
    // erase.
    for (const AnnotationRef& selected : std::vector(m_selection)) {
        if (selected.get() != &annotation)
            Deselect(selected);
    }
    SetFocus(annotation);
}

void Annotations::ClearSelection()
{
    for (const AnnotationRef& selected : std::vector(m_selection))
        Deselect(selected);
}

void Annotations::Paint(const PageView& page, HDC dc, const RECT& area) const
{
    // Drawing calls handlers, so a copy is walked in case one of them changes the page's list.
    for (const AnnotationRef& annotation : std::vector(On(page))) {
        // An annotation covering {0, 0, 100, 100} in an area {80, 80, 200, 200} is drawn only in
        // {80, 80, 100, 100}, and one that misses the area is not drawn at all.
        const RECT part = Intersection(annotation->PaintedArea(), area);
        if (IsRectEmpty(&part))
            continue;
        // Drawing takes as long as the clipped area is large.
        const ClipScope clip(dc, part);
        Draw(*annotation, dc, IsSelected(*annotation));
    }
}

} // namespace editor
