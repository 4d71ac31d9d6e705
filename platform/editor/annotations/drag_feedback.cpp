/*
 * Holds the figures of the current drag for a view and paints them as dotted lines. Every change
 * invalidates the affected areas, and the lines appear with the view's next painting. The exported
 * functions let handlers feed the same figures: those that are given a page reach its view, the
 * others act on the active view, if there is one.
 */
#include "platform/editor/annotations/drag_feedback.h"
#include "platform/editor/documents/documents.h"
#include "platform/editor/view/document_view.h"
#include "platform/sdk/annot_handler.h"

namespace editor {
namespace {

void EraseInActiveView()
{
    if (const DocumentView* view = ActiveView())
        view->Feedback().Erase();
}

} // namespace

Figure OutlineOf(const RECT& rect)
{
    // The first corner comes again at the end, because Polyline does not close a figure.
    return {{rect.left, rect.top},
            {rect.right, rect.top},
            {rect.right, rect.bottom},
            {rect.left, rect.bottom},
            {rect.left, rect.top}};
}

void PaintLines(HDC dc, const Figure& figure, int penStyle)
{
    const GdiObject<HPEN> pen(CreatePen(penStyle, 1, kSelectionColor));
    const HGDIOBJ oldPen = SelectObject(dc, pen.get());
    SetBkMode(dc, TRANSPARENT);
    Polyline(dc, figure.data(), static_cast<int>(figure.size()));
    // A pen cannot be deleted while it is selected, so the old one goes back before the guard
    // ends.
    SelectObject(dc, oldPen);
}

void DragFeedback::Show(std::vector<Figure> figures)
{
    // Once for the area of the old figures and once for that of the new.
    Repaint();
    m_figures = std::move(figures);
    Repaint();
}

void DragFeedback::AddPoint(POINT point, bool beginsFigure)
{
    if (beginsFigure || m_figures.empty())
        m_figures.emplace_back();
    m_figures.back().push_back(point);
    Repaint();
}

void DragFeedback::Paint(HDC dc) const
{
    for (const Figure& figure : m_figures)
        PaintLines(dc, figure, PS_DOT);
}

void DragFeedback::Repaint() const
{
    for (const Figure& figure : m_figures) {
        // A RECT excludes its right and bottom edges, so each point counts as a square of one
        // pixel, and a flat line still has height.
        RECT bounds{};
        for (const POINT point : figure)
            bounds = Union(bounds, {point.x, point.y, point.x + 1, point.y + 1});
        m_window.Repaint(bounds);
    }
}

HOST_IMPLEMENTATION(void, HostUtilDrawDragFeedback, (HostPageView view, RECT device))
{
    Use(view).View().Feedback().Show({OutlineOf(device)});
}

HOST_IMPLEMENTATION(void, HostAppAddTrackingPoint, (HostPageView view, POINT point, int type, int))
{
    Use(view).View().Feedback().AddPoint(point, type == kPathMoveTo);
}

HOST_IMPLEMENTATION(void, HostUtilEraseDragFeedback, ())
{
    EraseInActiveView();
}

HOST_IMPLEMENTATION(void, HostAnnotUiEndChange, ())
{
    EraseInActiveView();
}

} // namespace editor
