// What the editor does for a handler's slots by itself; the XML ones are in clipboard.cpp.

#include "platform/editor/annotations/changes.h"
#include "platform/editor/annotations/geometry.h"
#include "platform/editor/annotations/grips.h"
#include "platform/editor/annotations/mouse.h"

namespace editor {
namespace {

constexpr int kHoverDelayMilliseconds = 800;

// A point on no grip means a move. The rotate grip counts as a move too, so the cursor and the hit
// test here never announce a rotation.
int DragKindAt(const Annotation& annotation, POINT point)
{
    const HostDragKind grip = GripAt(annotation, point).value_or(kDragMove);
    return grip == kDragRotate ? kDragMove : grip;
}

// Works in device pixels and only with the distance dragged: from (100, 100) to (110, 95) the
// corner moves by (10, -5). Cutting to the page may leave an empty rectangle, which
// ChangeDeviceRect ignores.
RECT Resized(const Annotation& annotation, int corner, POINT start, POINT end)
{
    const RECT rect =
        WithCornerMoved(annotation.DeviceRect(), corner, {end.x - start.x, end.y - start.y});
    return Intersection(rect, annotation.Page().DeviceRect());
}

// Converts with the target view, which may be another page than the annotation's; ChangeRect then
// moves it there and records the undo step.
void ChangeDeviceRect(HostViewAnnot annot, HostPageView view, const RECT& rect)
{
    if (!IsRectEmpty(&rect))
        ChangeRect(Use(annot), Use(view), Use(view).ToPage(rect));
}

// The tip belongs to the mouse handling of the whole document view, so every page view of it leads
// to the same one.
HoverTip& TipOf(HostPageView view)
{
    return Use(view).View().Mouse().Tip();
}

} // namespace

// Runs before End, when an annotation is removed or its document closes.
HOST_IMPLEMENTATION(int, HostAnnotHandlerBaseReleaseAnnot, (HostAnnotHandler, HostViewAnnot annot))
{
    Use(annot).privateData.clear();
    return true;
}

// Computed from the page rectangle at each call, so it follows zooming and scrolling with nothing
// to refresh.
HOST_IMPLEMENTATION(RECT, HostAnnotHandlerBaseGetViewBBox,
                    (HostAnnotHandler, HostPageView view, HostViewAnnot annot))
{
    return Use(view).ToDevice(Use(annot).Rect());
}

// Draws the appearance stored in the PDF, so a handler without drawing code of its own still shows
// its annotation.
HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseDraw,
                    (HostAnnotHandler, HostPageView, const HostPaintContext*, HostViewAnnot annot,
                     HostDevice device, const HostMatrix* matrix))
{
    HostViewAnnotDrawAppearance(annot, device, *matrix, kAppearanceNormal, 0);
}

HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseSlot38,
                    (HostAnnotHandler, HostPageView, const HostPaintContext* context,
                     HostViewAnnot annot))
{
    PaintFrame(Use(annot), context->dc);
}

HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseSlot16,
                    (HostAnnotHandler, HostPageView view, HostViewAnnot))
{
    TipOf(view).Dismiss();
}

// Uses the same test as MouseMove and HitTest, so the cursor matches the drag that is about to
// begin.
HOST_IMPLEMENTATION(int, HostAnnotHandlerBaseLButtonDown,
                    (HostAnnotHandler, HostPageView, HostViewAnnot annot, uint32_t, POINT point))
{
    SetCursor(GripCursor(DragKindAt(Use(annot), point)));
    return true;
}

HOST_IMPLEMENTATION(int, HostAnnotHandlerBaseLButtonUp,
                    (HostAnnotHandler, HostPageView view, HostViewAnnot, uint32_t, POINT))
{
    Use(view).View().Feedback().Erase();
    return true;
}

HOST_IMPLEMENTATION(int, HostAnnotHandlerBaseLButtonDblClk,
                    (HostAnnotHandler, HostPageView, HostViewAnnot, uint32_t, POINT))
{
    return false;
}

// Every move dismisses the tip and starts the delay afresh, so it can appear only after the
// pointer has rested for 800 milliseconds.
HOST_IMPLEMENTATION(int, HostAnnotHandlerBaseMouseMove,
                    (HostAnnotHandler, HostPageView view, HostViewAnnot annot, uint32_t,
                     POINT point))
{
    SetCursor(GripCursor(DragKindAt(Use(annot), point)));
    TipOf(view).Dismiss();
    TipOf(view).StartDelay(kHoverDelayMilliseconds);
    return true;
}

// The frame is drawn only around selected annotations, so this change has to be painted.
HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseDeselect, (HostAnnotHandler, HostViewAnnot annot))
{
    Use(annot).Repaint();
}

HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseSelect, (HostAnnotHandler, HostViewAnnot annot))
{
    Use(annot).Repaint();
}

HOST_IMPLEMENTATION(int, HostAnnotHandlerBaseSetFocus, (HostAnnotHandler, HostViewAnnot annot))
{
    Use(annot).Repaint();
    return true;
}

HOST_IMPLEMENTATION(int, HostAnnotHandlerBaseKillFocus, (HostAnnotHandler, HostViewAnnot annot))
{
    Use(annot).Repaint();
    return true;
}

// The kind returned here has the same meaning as the one that Drag and EndDrag receive.
HOST_IMPLEMENTATION(int, HostAnnotHandlerBaseHitTest,
                    (HostAnnotHandler, HostPageView, HostViewAnnot annot, POINT point))
{
    return DragKindAt(Use(annot), point);
}

// The annotation itself stays unchanged until EndDrag, so each feedback rectangle is computed from
// the original one and the whole distance from the start. The point in between is not needed. A
// rotation shows nothing here.
HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseDrag,
                    (HostAnnotHandler, HostPageView view, HostViewAnnot annot, int kind,
                     POINT start, POINT, POINT current, int))
{
    if (kind != kDragRotate)
        HostUtilDrawDragFeedback(view, Resized(Use(annot), kind, start, current));
}

// Calls Resized just as Drag does, so the result is the rectangle that was shown for the same end
// point.
HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseEndDrag,
                    (HostAnnotHandler, HostPageView view, HostViewAnnot annot, int kind,
                     POINT start, POINT end))
{
    if (kind != kDragRotate)
        ChangeDeviceRect(annot, view, Resized(Use(annot), kind, start, end));
}

HOST_IMPLEMENTATION(int, HostAnnotHandlerBaseMoving,
                    (HostAnnotHandler, HostPageView view, HostViewAnnot, RECT, RECT current, int))
{
    HostUtilDrawDragFeedback(view, current);
    return true;
}

// The final rectangle is taken as given, without cutting it to the page; an empty one changes
// nothing.
HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseEndMove,
                    (HostAnnotHandler, HostPageView view, HostViewAnnot annot, RECT, RECT end))
{
    ChangeDeviceRect(annot, view, end);
}

// The rectangle is in the pixels of the target page's view, so it has to be converted with that
// view and not with the old one.
HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseMoveToPage,
                    (HostAnnotHandler, HostPageView, HostPageView to, HostViewAnnot annot, RECT,
                     RECT toRect, int))
{
    ChangeDeviceRect(annot, to, toRect);
}

// The rectangle is already in page units, as MoveWithinPage computes it, so no conversion takes
// place.
HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseMoveBy,
                    (HostAnnotHandler, HostPageView view, HostViewAnnot annot, HostFloatRect rect))
{
    ChangeRect(Use(annot), Use(view), rect);
}

// Relies on the operations from copy to paste being numbered without a gap; any other number is
// refused.
HOST_IMPLEMENTATION(bool, HostAnnotHandlerBaseCanOperate,
                    (HostAnnotHandler, HostViewAnnot, int operation))
{
    return operation >= kAnnotOperationCopy && operation <= kAnnotOperationPaste;
}

// All three results are set, so the caller never reads a leftover value when there is no menu.
HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseContextMenu,
                    (HostAnnotHandler, HostViewAnnot, uint32_t* count, HMENU* menu, uint32_t* flag))
{
    *count = *flag = 0;
    *menu = nullptr;
}

// The base offers no menu, so it has no command to carry out.
HOST_IMPLEMENTATION(void, HostAnnotHandlerBaseMenuCommand,
                    (HostAnnotHandler, HostViewAnnot, uint32_t))
{
}

} // namespace editor
