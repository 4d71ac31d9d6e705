// The geometry of dragging an annotation, as plain values in device pixels.

#pragma once

#include "platform/sdk/annot_handler.h"

namespace editor {

// A corner is named by its HostDragKind.
POINT CornerOf(const RECT& rect, int corner);
// The opposite corner stays, and the rectangle never turns inside out.
RECT WithCornerMoved(RECT rect, int corner, POINT by);

// Moved no further than it takes. One that is too large keeps to the left and the top.
RECT KeptInside(RECT rect, const RECT& bounds);

// On the ray from the middle of the rectangle, `beyond` pixels past its edge.
POINT PointOnRay(const RECT& rect, HostFloatPoint direction, int beyond);

// Whole degrees, counter-clockwise on the screen, from -179 to 180. Steps round toward zero.
int AngleBetween(POINT centre, POINT from, POINT to, int step = 1);
POINT Turned(POINT point, POINT centre, int degrees);

} // namespace editor
