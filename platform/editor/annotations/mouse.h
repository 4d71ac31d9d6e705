// The mouse on a view's annotations. It is asked before the active tool, which gets only the events
// for which the answer here is false. [UI thread]

#pragma once

#include "platform/editor/annotations/drag.h"
#include "platform/editor/annotations/hover_tip.h"
#include "platform/editor/view/tools.h"

namespace editor {

// Whether annotations answer the user now: in the active document, under a tool that is for them.
bool AnnotationsAnswer(const DocumentView& view);

class AnnotationMouse {
public:
    explicit AnnotationMouse(DocumentView& view) : m_view(view), m_tip(view.Hwnd()) {}

    bool OnMove(const PointerEvent& event);
    bool OnLeftDown(const PointerEvent& event, bool doubleClick);
    bool OnLeftUp(const PointerEvent& event);
    void OnViewMoved();
    void OnTimer(UINT_PTR timer);
    // Ends a drag without a change.
    void CancelDrag();
    // The pointer has gone, or is needed elsewhere.
    void Leave();

    // Nothing while it is outside the view.
    std::optional<POINT> Position() const { return m_position; }
    bool SetsCursor() const { return m_drag || !m_hovered.expired(); }
    bool IsMoving() const { return m_drag && m_drag->IsMove(); }
    HoverTip& Tip() { return m_tip; }

    // The grips of the focused annotation.
    void Paint(HDC dc) const;

private:
    struct Target {
        AnnotationRef annotation = nullptr;
        // Only one of those that the editor paints.
        std::optional<HostDragKind> grip = {};
    };

    AnnotationRef Gripped() const;
    Target TargetOf(const PointerEvent& event) const;
    void SetHovered(const AnnotationRef& annotation);
    std::shared_ptr<AnnotationDrag> TakeDrag();
    void ScrollTowardsPointer() const;

    DocumentView& m_view;
    HoverTip m_tip;
    std::optional<POINT> m_position;
    std::weak_ptr<Annotation> m_hovered;
    // Shared, as a callback that it makes may end it.
    std::shared_ptr<AnnotationDrag> m_drag;
};

} // namespace editor
