/*
 * Carries out changes to annotations and turns each into an undo step. A change is kept as two
 * AnnotationState snapshots, and ReturnTo writes back only the entries in which they differ;
 * creation and deletion share one Removal that takes the annotation off its page or puts it back.
 * Requests from the editor open a ChangeScope and call the handler, which reports back through
 * ChangeRect or the exported functions. While a step is replayed, g_replaying keeps those same
 * reports from adding new steps.
 */
#include "platform/editor/annotations/changes.h"
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/pdf/annotation_list.h"
#include "platform/editor/pdf/render.h"
#include "platform/editor/pdf/values.h"
#include "platform/editor/view/document_view.h"
#include "platform/sdk/undo.h"

namespace editor {
namespace {

using StateRef = std::shared_ptr<const AnnotationState>;
using StepAction = std::function<void(Annotations&)>;

// Undo and Redo go through the handlers too, and what they report then is no new step.
bool g_replaying = false;

// The destructor clears the flag even when an action throws. Scopes must not nest, as the end of
// the inner one would clear the flag for the outer one too.
struct ReplayingScope {
    ReplayingScope() { g_replaying = true; }
    ~ReplayingScope() { g_replaying = false; }
};

void AddStep(const PageView& page, std::wstring title, const StepAction& undo,
             const StepAction& redo)
{
    if (g_replaying)
        return;
    DocumentView& view = page.View();
    // Wraps an action so that it runs with the flag set and on the annotations that the view has
    // at that time. The view is held by reference and must outlive the step.
    const auto replay = [&view](const StepAction& action) {
        return [&view, action] {
            const ReplayingScope replaying;
            action(view.GetAnnotations());
        };
    };
    view.GetDocument().AddUndoStep({std::move(title), replay(undo), replay(redo)});
}

// So that the user sees what Undo or Redo has done.
void Present(Annotation& annotation)
{
    // The view moves only if no part of the annotation is visible; one that shows even partly
    // stays where it is.
    annotation.Repaint();
    annotation.Owner().FocusAlone(annotation);
    DocumentView& view = annotation.Page().View();
    const RECT seen = Intersection(annotation.DeviceRect(), view.ClientRect());
    if (IsRectEmpty(&seen))
        view.CentreOn(MiddleOf(annotation.DeviceRect()));
}

// Leaves alone what the change did not touch, as the handler may have set that anew since.
void RestoreEntries(pdf_obj* dict, pdf_obj* before, pdf_obj* after)
{
    // Walking both sides finds entries that only one of them has. A key only in `after` was added
    // by the change and is deleted, and a key only in `before` is put back. If Rect differs but
    // Contents is equal in both, Contents is left alone even if it has been edited since. A key in
    // both is handled twice, with the same result.
    for (pdf_obj* side : {before, after}) {
        for (int i = 0; i < Call(pdf_dict_len, side); ++i) {
            pdf_obj* key = Call(pdf_dict_get_key, side, i);
            pdf_obj* old = Call(pdf_dict_get, before, key);
            if (Call(pdf_objcmp, old, Call(pdf_dict_get, after, key)) == 0)
                continue;
            // A deep copy is put in, so that later edits of the document cannot reach into the
            // snapshot, which Undo and Redo may need again.
            if (old)
                Call(pdf_dict_put, dict, key, PdfObjRef(Call(pdf_deep_copy_obj, old)).get());
            else
                Call(pdf_dict_del, dict, key);
        }
    }
}

// Snapshots keep indirect objects as references, so a change inside such an object is invisible to
// RestoreEntries. A different form is therefore put back by its reference, and for the same form
// only the matrix is rewritten, if it differs.
void RestoreAppearance(pdf_obj* dict, const AnnotationState& before, const AnnotationState& after)
{
    if (!before.form)
        return;
    if (Call(pdf_to_num, before.form.get()) != Call(pdf_to_num, after.form.get()))
        Call(pdf_dict_putp, dict, "AP/N", before.form.get());
    else if (before.formMatrix != after.formMatrix)
        Call(pdf_dict_put_matrix, before.form.get(), PDF_NAME(Matrix), ToEngine(before.formMatrix));
}

// The handler keeps records by page, so it is asked first.
void ReturnToPage(Annotation& annotation, const AnnotationState& wanted)
{
    const fz_rect rect = Call(pdf_dict_get_rect, wanted.entries.get(), PDF_NAME(Rect));
    // The wanted rectangle is converted with the wanted page. If the handler has not moved the
    // annotation there by itself, MoveToPage does it directly.
    MoveToOtherPage(annotation, *wanted.page, wanted.page->ToDevice(ToHost(rect)));
    if (&annotation.Page() != wanted.page)
        annotation.Owner().MoveToPage(annotation, *wanted.page);
}

// Gives the annotation what `wanted` holds wherever that differs from `left`, the state in which
// the change or its undo left it.
void ReturnTo(Annotations& annotations, int number, const AnnotationState& wanted,
              const StateRef& left)
{
    // Looked up by number, because an annotation that was removed and brought back is a new object
    // with the old number.
    const AnnotationRef changed = annotations.Find(number);
    if (!changed)
        return;
    // Clearing first also drops the focus. Otherwise SetFocus, called by Present, would return
    // early for an annotation that still had it, and the handler would get no OnSelect or
    // OnSetFocus after the change.
    annotations.ClearSelection();
    StateRef current = left;
    if (&changed->Page() != wanted.page) {
        ReturnToPage(*changed, wanted);
        // The move itself may have altered entries, so `left` no longer describes the annotation
        // and a new snapshot is compared instead.
        current = std::make_shared<const AnnotationState>(*changed);
    }
    RestoreEntries(changed->Object(), wanted.entries.get(), current->entries.get());
    RestoreAppearance(changed->Object(), wanted, *current);
    Present(*changed);
}

// Must be called after the change is complete, since the state afterwards is read here. Both
// actions share the two snapshots and use them in opposite roles.
void RecordChange(const Annotation& annotation, const StateRef& before, std::wstring title)
{
    const auto after = std::make_shared<const AnnotationState>(annotation);
    const int number = annotation.Number();
    AddStep(
        annotation.Page(), std::move(title),
        [number, before, after](Annotations& all) { ReturnTo(all, number, *before, after); },
        [number, before, after](Annotations& all) { ReturnTo(all, number, *after, before); });
}

// Of a change that the handler made unasked, only what it reports is known.
StateRef StateBefore(const Annotation& annotation, PageView& page, const HostFloatRect& rect,
                     HostDateTime date)
{
    // Inside a ChangeScope the full earlier state is known and wins over what the handler reports.
    if (annotation.beforeChange)
        return annotation.beforeChange;
    // Otherwise the present state is copied and the reported page, rectangle and date are written
    // over it. Anything else that the handler altered is equal in both snapshots, so Undo leaves
    // it alone.
    const auto state = std::make_shared<AnnotationState>(annotation);
    state->page = &page;
    Call(pdf_dict_put_rect, state->entries.get(), PDF_NAME(Rect), ToEngine(rect));
    Call(pdf_dict_put_date, state->entries.get(), PDF_NAME(M),
         Use(date).time_since_epoch().count());
    return state;
}

// An annotation that Delete or the undo of its creation takes off its page, and where it stood.
struct Removal {
    // Has to be built before Remove ends the annotation. The kept reference lets PutBack list the
    // same PDF object again.
    explicit Removal(const Annotation& annotation)
        : page(&annotation.Page()), reference(Keep(annotation.Object())),
          number(annotation.Number())
    {
    }

    PageView* page;
    std::shared_ptr<pdf_obj> reference;
    int number;
    int place = kOnTop;
    // Only what a step took off does a step put back.
    bool off = false;
};

void TakeOff(Annotations& all, Removal& removal)
{
    // If the annotation is gone already, `off` stays false and a later PutBack does nothing. Page
    // and place are read anew, as it may have moved since the step was recorded.
    if (const AnnotationRef annotation = all.Find(removal.number)) {
        removal.page = &annotation->Page();
        removal.place = all.Remove(*annotation);
        removal.off = true;
    }
}

// As it was removed, so that its handler takes it as it takes one loaded from the file.
void PutBack(Annotations& all, Removal& removal)
{
    if (!std::exchange(removal.off, false))
        return;
    if (const AnnotationRef back =
            all.BringBack(*removal.page, removal.reference.get(), removal.place))
        Present(*back);
}

// A drag that ends where it began, or with an empty rectangle, asks the handler for nothing and so
// leaves no step.
void EndToolDrag(Annotation& annotation, const RECT& from, const RECT& to)
{
    if (IsRectEmpty(&to) || EqualRect(&from, &to) || !annotation.Owner().AreEditable())
        return;
    const ChangeScope change(annotation);
    annotation.CallOnPage(&Slots::EndMove, from, to);
}

} // namespace

// The reference is resolved before copying, because a deep copy of a reference is only the same
// reference. The matrix is read through the form member, so that one must stay declared before it.
AnnotationState::AnnotationState(const Annotation& annotation)
    : page(&annotation.Page()),
      entries(Call(pdf_deep_copy_obj, Call(pdf_resolve_indirect, annotation.Object()))),
      form(Keep(NormalAppearance(annotation.Object()))),
      formMatrix(ToHost(Call(pdf_xobject_matrix, form.get())))
{
    // The copy is no part of the document, so writing to it must not count as a change.
    Call(pdf_set_obj_parent, entries.get(), 0);
}

// The snapshot has to exist before the handler is called; StateBefore picks it up when the handler
// reports.
ChangeScope::ChangeScope(Annotation& annotation) : m_annotation(annotation.shared_from_this())
{
    annotation.beforeChange = std::make_shared<const AnnotationState>(annotation);
}

void MoveWithinPage(Annotation& annotation, POINT pixels)
{
    if ((pixels.x == 0 && pixels.y == 0) || !annotation.Owner().AreEditable())
        return;
    // Converting both the origin and the offset and subtracting cancels the page's position and
    // leaves scale and direction. Where ToPage halves distances and flips y, (10, 4) pixels become
    // a shift of (5, -2).
    const HostFloatPoint from = annotation.Page().ToPage(POINT{});
    const HostFloatPoint to = annotation.Page().ToPage(pixels);
    const fz_rect rect =
        fz_translate_rect(ToEngine(annotation.Rect()), to.x - from.x, to.y - from.y);
    const ChangeScope change(annotation);
    annotation.CallOnPage(&Slots::MoveBy, ToHost(rect));
}

void MoveToOtherPage(Annotation& annotation, PageView& page, const RECT& device)
{
    if (!annotation.Owner().AreEditable())
        return;
    const ChangeScope change(annotation);
    annotation.Handler().Call(&Slots::MoveToPage, annotation.Page().Handle(), page.Handle(),
                              annotation.Handle(), annotation.DeviceRect(), device, 0);
}

void RecordCreation(const Annotation& annotation, std::wstring title)
{
    // Undo and Redo share this one object, so the place that TakeOff stores is there for PutBack.
    const auto removal = std::make_shared<Removal>(annotation);
    AddStep(
        annotation.Page(), std::move(title),
        [removal](Annotations& all) { TakeOff(all, *removal); },
        [removal](Annotations& all) { PutBack(all, *removal); });
}

void Delete(Annotation& annotation)
{
    // Remove gives back the place in the page's list, so Undo returns the annotation to its old
    // depth and not to the top.
    const auto removal = std::make_shared<Removal>(annotation);
    removal->place = annotation.Owner().Remove(annotation);
    removal->off = true;
    AddStep(
        *removal->page, L"Delete", [removal](Annotations& all) { PutBack(all, *removal); },
        [removal](Annotations& all) { TakeOff(all, *removal); });
}

void ChangeRect(Annotation& annotation, PageView& page, const HostFloatRect& rect)
{
    // Taken before the page changes, so that Undo also knows the page that the annotation came
    // from.
    const auto before = std::make_shared<const AnnotationState>(annotation);
    if (&page != &annotation.Page())
        annotation.Owner().MoveToPage(annotation, page);
    annotation.SetRect(rect);
    annotation.SetModified(Now());
    annotation.Repaint();
    RecordChange(annotation, before, L"Change");
}

// The new date and rectangle are left unnamed, as RecordChange reads the state afterwards from the
// annotation itself.
HOST_IMPLEMENTATION(void, HostAppNotifyAnnotModified,
                    (HostDoc, HostPageView view, HostViewAnnot annot, HostDateTime dateBefore,
                     HostDateTime, HostFloatRect rectBefore, HostFloatRect))
{
    RecordChange(Use(annot), StateBefore(Use(annot), Use(view), rectBefore, dateBefore), L"Change");
}

HOST_IMPLEMENTATION(void, HostUtilAddUndoItem,
                    (HostViewPage page, HostViewAnnot annot, const HostUndoRecord* record))
{
    const Annotation& annotation = Use(annot);
    if (record->kind == HostUndoRecord::kCreated) {
        RecordCreation(annotation, record->title);
    } else {
        // Every kind other than a creation is recorded as a change between two states.
        RecordChange(annotation,
                     StateBefore(annotation, Use(page), record->rectBefore, record->dateBefore),
                     record->title);
    }
}

HOST_IMPLEMENTATION(void, HostUtilMoveAnnot,
                    (HostPageView, HostViewAnnot annot, RECT from, RECT to))
{
    EndToolDrag(Use(annot), from, to);
}

HOST_IMPLEMENTATION(void, HostUtilResizeAnnot,
                    (HostPageView, HostViewAnnot annot, int handle, HostFloatPoint,
                     HostFloatPoint corner))
{
    // Only the bottom right corner resizes; other handles do nothing. With {100, 100, 200, 150}
    // and the corner at (230, 170) the result is {100, 100, 230, 170}. A corner at x = 90 would
    // make the rectangle empty, and EndToolDrag drops it.
    const RECT from = Use(annot).DeviceRect();
    if (handle == kResizeHandleBottomRight)
        EndToolDrag(Use(annot), from, {from.left, from.top, ToPixel(corner.x), ToPixel(corner.y)});
}

} // namespace editor
