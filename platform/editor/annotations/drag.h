// One press on an annotation, up to its release, told to the annotation's handler. [UI thread]

#pragma once

#include "platform/editor/annotations/annotation.h"

namespace editor {

class AnnotationDrag {
public:
    // Presses. Unless it is on the rotation grip, the handler says what a drag will do.
    AnnotationDrag(AnnotationRef annotation, POINT point, UINT keys, bool onRotationGrip);

    // The pages may be scrolled under such a drag, and under no other.
    bool IsMove() const { return m_kind == kDragMove; }

    void MoveTo(POINT point, UINT keys);
    void Release(POINT point, UINT keys);
    void Cancel();

private:
    struct Destination {
        PageView& page;
        RECT rect;
    };

    // Where the point of the press is now.
    POINT Start() const { return m_annotation->Page().ToDevice(m_start); }
    Destination DestinationOfMove() const;
    void ShowMove();
    void Commit();

    const AnnotationRef m_annotation;
    const HostFloatPoint m_start;
    POINT m_point;
    int m_kind = kDragRotate;
    bool m_begun = false;
    // The annotation's device rectangle when the handler was last told of a move.
    RECT m_toldStart{};
};

} // namespace editor
