// The handles by which the focused annotation is resized and turned; called grips here, as a
// handle is what a plug-in holds. A grip is named by the HostDragKind that it starts. [UI thread]

#pragma once

#include "platform/editor/annotations/annotation.h"
#include "platform/editor/annotations/drag_feedback.h"

namespace editor {

// How far beyond the annotation's rectangle they are painted, in pixels.
int GripReach();

POINT GripPoint(const Annotation& annotation, HostDragKind grip);
std::optional<HostDragKind> GripAt(const Annotation& annotation, POINT point);
HCURSOR GripCursor(int grip);

// All but the bottom-right one, which belongs to the frame.
void PaintGrips(const Annotation& annotation, HDC dc);
void PaintFrame(const Annotation& annotation, HDC dc);

// The corners of what it shows, turned by that many degrees more, and the stem of the grip.
std::vector<Figure> TurnedOutline(const Annotation& annotation, int degrees);

} // namespace editor
