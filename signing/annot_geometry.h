// The geometry of a placed signature under the editor's own handles: its box before it was turned,
// the rotation handle, the corner zones, a resize from a corner and the angle of a rotation drag.
// Page rectangles are PDF ones (y grows upwards); device ones are window pixels. [any thread]

#pragma once

#include "platform/sdk/geometry.h"
#include "plugin/base/rects.h"

#include <array>
#include <optional>

// The corners of the device rectangle, as the corner hit-test numbers them.
enum class Corner { None = 0, TopLeft = 1, BottomLeft = 2, BottomRight = 3, TopRight = 4 };

// Rotation about `center` by that many degrees, counter-clockwise in page space.
HostFloatPoint TurnedAbout(HostFloatPoint point, HostFloatPoint center, float degrees);
// The upright rectangle around `rect` turned about its own centre `center`.
HostFloatRect TurnedBounds(const HostFloatRect& rect, HostFloatPoint center, float degrees);
HostFloatPoint CenterOf(const HostFloatRect& rect);

// The box with the appearance's proportions, centred on /Rect, whose turn by `rotation` has /Rect
// as its bounding box. `bbox` is the appearance's /BBox; without a usable one, /Rect stands for it.
HostFloatRect UnrotatedBox(const HostFloatRect& rect, std::optional<HostFloatRect> bbox,
                           int rotation);
// Five page units above the middle of the unrotated box's top edge, turned with the annotation.
// Nothing for an empty box.
std::optional<HostFloatPoint> RotationHandlePoint(const HostFloatRect& rect,
                                                  const HostFloatRect& unrotated, int rotation);

// The corner whose zone holds the point; where zones overlap the later corner in the order of the
// enumeration wins.
Corner HitTestCornerZones(const RECT& device, POINT point);
// The dragged corner and the one opposite it.
struct CornerPair {
    POINT dragged;
    POINT anchor;
};
std::optional<CornerPair> CornersOf(const RECT& device, Corner corner);

// The next rectangle of a resize from `corner`. `start` is /Rect's device rectangle at the press,
// `previous` the last accepted rectangle. The result is normalised.
RECT ResizeFromCorner(Corner corner, const CornerPair& pressed, const RECT& start, const RECT& page,
                      const RECT& previous, POINT pointer);

// Degrees from -179 to 180 by which the pointer has turned the handle about the centre; negative is
// clockwise on the screen. With `snap`, a multiple of 15 toward zero.
int RotationDelta(POINT center, POINT handle, POINT pointer, bool snap);
