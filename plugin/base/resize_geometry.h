// The geometry of dragging the bottom right handle of a placed signature, in window pixels.

#pragma once

#include <windows.h>

// The signature's next rectangle, normalised. Its corner moves along the diagonal of `start`, the
// rectangle when the drag began, by the pointer's distance from where that corner was. `current`
// stays when the step would make it smaller than 10 pixels or take it off the page; one that is
// off the page already is cut at the left or the top edge, in its proportions.
RECT ResizeRectByHandle(const RECT& page, const RECT& start, POINT pointer, const RECT& current);
