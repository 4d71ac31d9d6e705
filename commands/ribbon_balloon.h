// Where the balloon stands when it points at an element of the sign panel. [UI thread]

#pragma once

#include <windows.h>

#include <optional>

// The element's rectangle on the screen; nothing unless its category is the front one.
std::optional<RECT> GetSignPanelElementRect(const char* element);

// Moves the balloon a little below `element`, with the middle of its top edge at `x`.
void MoveBalloonUnder(const RECT& element, int x, int extraHeight = 0);
