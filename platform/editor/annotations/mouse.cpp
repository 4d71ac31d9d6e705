/*
 * Routes a view's mouse events to its annotations: hovering, gripping, dragging and the tip.
 * TargetOf decides what a pointer event concerns; OnMove and OnLeftDown act on that, and a press
 * on a target starts the one drag that m_drag holds until TakeDrag removes it. While a drag moves
 * an annotation, a timer scrolls the view towards a pointer outside it. Handlers are called in
 * between, so state is brought up to date before it is used for them.
 */
#include "platform/editor/annotations/mouse.h"
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/grips.h"
#include "platform/editor/documents/documents.h"

namespace editor {
namespace {

constexpr UINT_PTR kScrollTimer = HoverTip::kTimer + 1;
constexpr UINT kScrollMilliseconds = 40;

bool TakesMouse(const AnnotationRef& annotation)
{
    return annotation && annotation->Handler().Call(&Slots::TakesMouse);
}

// Signed distance outside 0 to extent, and 0 within it. With an extent of 600, 630 gives 30, -12
// gives -12 and 300 gives 0.
LONG Overshoot(LONG position, LONG extent)
{
    return position - std::clamp(position, 0L, extent);
}

} // namespace

bool AnnotationsAnswer(const DocumentView& view)
{
    return ActiveView() == &view && The<Tools>().Active()->type == kAnnotationTools;
}

AnnotationRef AnnotationMouse::Gripped() const
{
    const Annotations& annotations = m_view.GetAnnotations();
    const bool gripped =
        AnnotationsAnswer(m_view) && annotations.AreEditable() && TakesMouse(annotations.Focus());
    return gripped ? annotations.Focus() : nullptr;
}

AnnotationMouse::Target AnnotationMouse::TargetOf(const PointerEvent& event) const
{
    const AnnotationRef gripped = Gripped();
    const auto grip = gripped ? GripAt(*gripped, event.point) : std::nullopt;
    // The bottom right grip is held back here: it counts only when the active tool leaves
    // annotations to the mouse, and is then returned without a grip, so that the handler still
    // gets the moves over it.
    if (grip && grip != kDragBottomRight)
        return {gripped, grip};
    if (!AnnotationsAnswer(m_view) || The<Tools>().Active()->DragsAnnotations())
        return {};
    if (grip)
        return {gripped};
    const AnnotationRef under =
        event.page ? m_view.GetAnnotations().At(*event.page, event.point) : nullptr;
    return {TakesMouse(under) ? under : nullptr};
}

void AnnotationMouse::SetHovered(const AnnotationRef& annotation)
{
    // The new annotation is stored before either callback, so a callback that leads back here
    // finds the current state. The old one may be gone already, in which case lock gives null.
    const AnnotationRef left = std::exchange(m_hovered, annotation).lock();
    if (left == annotation)
        return;
    if (left && !left->HasEnded())
        left->CallOnPage(&Slots::OnMouseLeave);
    if (annotation)
        annotation->CallOnPage(&Slots::OnMouseEnter);
}

bool AnnotationMouse::OnMove(const PointerEvent& event)
{
    // Windows may send a move of its own when the capture is taken.
    if (m_drag && !(event.keys & MK_LBUTTON))
        return true;
    m_position = event.point;
    if (const auto drag = m_drag) {
        drag->MoveTo(event.point, event.keys);
        return true;
    }
    // A button held without a drag was pressed on something else, so nothing is hovered until it
    // is released.
    const Target target = event.keys & MK_LBUTTON ? Target() : TargetOf(event);
    SetHovered(target.annotation);
    if (!target.annotation || target.grip)
        m_tip.Dismiss();
    if (target.grip)
        SetCursor(GripCursor(*target.grip));
    else if (target.annotation)
        target.annotation->CallOnPage(&Slots::OnMouseMove, event.keys, event.point);
    return target.annotation != nullptr;
}

bool AnnotationMouse::OnLeftDown(const PointerEvent& event, bool doubleClick)
{
    // A drag whose release never arrived must end before another one replaces it.
    CancelDrag();
    m_tip.Dismiss();
    m_position = event.point;
    const Target target = TargetOf(event);
    if (!target.annotation) {
        if (!The<Tools>().Active()->DragsAnnotations())
            m_view.GetAnnotations().ClearSelection();
        return false;
    }
    m_view.GetAnnotations().FocusAlone(*target.annotation);
    if (doubleClick)
        target.annotation->CallOnPage(&Slots::OnLButtonDblClk, event.keys, event.point);
    m_drag = std::make_shared<AnnotationDrag>(target.annotation, event.point, event.keys,
                                              target.grip == kDragRotate);
    // The scroll timer serves moves only; resizing and rotating do not scroll the view.
    if (m_drag->IsMove())
        SetTimer(m_view.Hwnd(), kScrollTimer, kScrollMilliseconds, nullptr);
    return true;
}

std::shared_ptr<AnnotationDrag> AnnotationMouse::TakeDrag()
{
    // The drag leaves m_drag before the caller releases or cancels it, so a nested call to
    // CancelDrag finds nothing to end twice.
    KillTimer(m_view.Hwnd(), kScrollTimer);
    return std::exchange(m_drag, nullptr);
}

bool AnnotationMouse::OnLeftUp(const PointerEvent& event)
{
    const auto drag = TakeDrag();
    if (drag)
        drag->Release(event.point, event.keys);
    return drag != nullptr;
}

void AnnotationMouse::CancelDrag()
{
    if (const auto drag = TakeDrag())
        drag->Cancel();
}

void AnnotationMouse::Leave()
{
    // The drag goes before the position: scrolling and OnViewMoved dereference m_position whenever
    // a move is under way.
    CancelDrag();
    SetHovered(nullptr);
    m_tip.Dismiss();
    m_position.reset();
}

void AnnotationMouse::OnViewMoved()
{
    m_tip.Dismiss();
    // The page has shifted under a pointer that may be still, so a move is repeated at the last
    // position to keep the annotation with it. Other drags are given up.
    if (const auto drag = m_drag; IsMoving())
        drag->MoveTo(*m_position, MK_LBUTTON);
    else
        CancelDrag();
}

void AnnotationMouse::ScrollTowardsPointer() const
{
    const RECT client = m_view.ClientRect();
    const POINT by{Overshoot(m_position->x, client.right), Overshoot(m_position->y, client.bottom)};
    if (by.x != 0 || by.y != 0)
        m_view.ScrollBy(by.x, by.y);
}

void AnnotationMouse::OnTimer(UINT_PTR timer)
{
    if (timer == kScrollTimer && IsMoving())
        ScrollTowardsPointer();
    if (timer != HoverTip::kTimer)
        return;
    // A window timer repeats until it is killed, but the tip is due once per delay.
    m_tip.StopDelay();
    if (const AnnotationRef hovered = m_hovered.lock(); hovered && m_position && !m_drag)
        m_tip.Show(*hovered, *m_position);
}

void AnnotationMouse::Paint(HDC dc) const
{
    if (const AnnotationRef gripped = Gripped())
        PaintGrips(*gripped, dc);
}

} // namespace editor
