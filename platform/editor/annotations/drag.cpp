/*
 * Follows one mouse press on an annotation and passes each stage on to its handler. The
 * constructor presses and settles the kind of drag, MoveTo shows feedback once the pointer has
 * gone far enough, and Release commits and then cleans up through Cancel. Resizing and turning are
 * completed by the handler in EndDrag, whereas a move is computed here and may end on another
 * page. The start is kept in page coordinates, so it follows the page when that is scrolled.
 */
#include "platform/editor/annotations/drag.h"
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/changes.h"
#include "platform/editor/annotations/geometry.h"
#include "platform/editor/annotations/grips.h"
#include "platform/editor/view/document_view.h"

namespace editor {
namespace {

// Degrees; what handlers turn by while Shift is down.
constexpr int kAngleStep = 15;

} // namespace

// The start is read through m_annotation, as the parameter has been moved from by then; this
// relies on m_annotation being declared first.
AnnotationDrag::AnnotationDrag(AnnotationRef annotation, POINT point, UINT keys,
                               bool onRotationGrip)
    : m_annotation(std::move(annotation)), m_start(m_annotation->Page().ToPage(point)),
      m_point(point)
{
    m_annotation->CallOnPage(&Slots::OnLButtonDown, keys, point);
    // On the rotation grip the handler is not asked, and m_kind keeps its initial kDragRotate.
    if (!onRotationGrip)
        m_kind = m_annotation->CallOnPage(&Slots::HitTest, point);
    if (!IsMove())
        SetCursor(GripCursor(m_kind));
}

void AnnotationDrag::MoveTo(POINT point, UINT keys)
{
    if (m_annotation->HasEnded() || !m_annotation->Owner().AreEditable())
        return;
    // Once begun, it stays a drag, even if the pointer returns to where it started.
    m_begun = m_begun || IsDrag(Start(), point);
    if (!m_begun)
        return;
    const POINT previous = std::exchange(m_point, point);
    SetCursor(GripCursor(m_kind));
    if (IsMove())
        return ShowMove();

    DragFeedback& feedback = m_annotation->Page().View().Feedback();
    // Before the handler's call, so that what it draws during Drag is not wiped out.
    feedback.Erase();
    m_annotation->CallOnPage(&Slots::Drag, m_kind, Start(), previous, point,
                             static_cast<int>(keys));
    if (m_kind == kDragRotate) {
        const int degrees = AngleBetween(MiddleOf(m_annotation->DeviceRect()),
                                         GripPoint(*m_annotation, kDragRotate), point,
                                         keys & MK_SHIFT ? kAngleStep : 1);
        feedback.Show(TurnedOutline(*m_annotation, degrees));
    }
}

AnnotationDrag::Destination AnnotationDrag::DestinationOfMove() const
{
    const DocumentView& view = m_annotation->Page().View();
    // The scroll position turns the pointer's height in the window into one in the whole layout.
    const size_t nearest = view.Layout().PageNear(view.ScrollPosition().y + m_point.y);
    PageView& page = view.Page(static_cast<int>(nearest));
    const RECT rect =
        Moved(m_annotation->DeviceRect(), m_point.x - Start().x, m_point.y - Start().y);
    return {page, KeptInside(rect, page.DeviceRect())};
}

// A handler may take its outline from the position that it was told before, so it is told twice.
void AnnotationDrag::ShowMove()
{
    const RECT start = m_annotation->DeviceRect();
    const RECT current = DestinationOfMove().rect;
    // True at first, as m_toldStart begins as all zeros, and again after scrolling has shifted the
    // annotation's device rectangle.
    const bool first = !EqualRect(&start, &m_toldStart);
    m_toldStart = start;
    m_annotation->CallOnPage(&Slots::Moving, start, current, first);
    m_annotation->Page().View().Feedback().Erase();
    m_annotation->CallOnPage(&Slots::Moving, start, current, false);
}

void AnnotationDrag::Commit()
{
    if (!IsMove()) {
        const ChangeScope change(*m_annotation);
        m_annotation->CallOnPage(&Slots::EndDrag, m_kind, Start(), m_point);
        return;
    }
    const RECT from = m_annotation->DeviceRect();
    const Destination to = DestinationOfMove();
    if (&to.page == &m_annotation->Page())
        MoveWithinPage(*m_annotation, {to.rect.left - from.left, to.rect.top - from.top});
    else
        MoveToOtherPage(*m_annotation, to.page, to.rect);
}

void AnnotationDrag::Release(POINT point, UINT keys)
{
    // Takes in the final position before committing. The handler's calls may end the annotation,
    // hence the test after it.
    MoveTo(point, keys);
    if (m_begun && !m_annotation->HasEnded())
        Commit();
    Cancel();
}

void AnnotationDrag::Cancel()
{
    m_annotation->Page().View().Feedback().Erase();
    if (!m_annotation->HasEnded())
        m_annotation->CallOnPage(&Slots::OnLButtonUp, 0u, m_point);
}

} // namespace editor
