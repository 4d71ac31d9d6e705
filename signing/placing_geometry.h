// The geometry and the numbering of placing, on plain values. `scale` is the DPI scale.

#pragma once

#include "platform/sdk/geometry.h"
#include "plugin/base/rects.h"

#include <optional>

// In page units, of the signature standing upright.
struct PlacingSize {
    float width = 0;
    float height = 0;

    bool operator==(const PlacingSize&) const = default;
};

enum class FocusHit { None, Body, ResizeHandle };

// Any number of degrees, brought into 0 to 359.
constexpr int NormalizeRotation(int degrees)
{
    return (degrees % 360 + 360) % 360;
}

// Whether width and height change places at that rotation.
constexpr bool IsSideways(int degrees)
{
    return NormalizeRotation(degrees) % 180 == 90;
}

// The sum, kept as it adds up unless it would no longer fit: a /Rotate may hold any number.
int AddDegrees(int degrees, int delta);
// A placement turned by `degrees` on a page displayed at `from` looks the same on a page displayed
// at `to` with this /Rotate. The pages' rotations count in quarter turns.
int TurnedForPage(int degrees, int from, int to);
// The box around such a placement there: the same, or with width and height exchanged.
HostFloatRect BoxForPage(const HostFloatRect& box, int from, int to);

// For a signature that has never had a size; nothing for an empty picture.
std::optional<PlacingSize> DefaultPlacingSize(int pixelWidth, int pixelHeight, bool pdfBased);
// The size itself, unless the page is too small for it.
PlacingSize FitPlacingSizeToPage(PlacingSize size, float pageWidth, float pageHeight);
HostFloatRect CenteredPageRect(HostFloatPoint center, PlacingSize size, int rotation);
// Moved as little as it takes to lie within the bounds, across and up or down alike; in a direction
// in which it is larger than they are, it stays where it is.
HostFloatRect KeptWithin(HostFloatRect rect, const HostFloatRect& bounds);

// The same centre, with width and height exchanged.
HostFloatRect RotateRect90(const HostFloatRect& rect);

// The smallest rectangle from `start` that has the signature's proportions and reaches `end`.
RECT ProportionalDragRect(POINT start, POINT end, PlacingSize size);
// The largest square in the rectangle's top-left corner.
RECT SquareOf(const RECT& rect);
// A smaller drag counts as a click.
bool IsLargeEnoughToPlace(const RECT& dragged, float scale);

FocusHit HitTestFocusRect(POINT point, const RECT& rect, float scale);
// The rectangle centred on the pointer, as far as the page allows.
RECT MovedRect(const RECT& rect, POINT pointer, const RECT& page);
// Where the host's hover value puts a rectangle.
RECT ShiftedForHover(const RECT& rect, int shift);
// What is repainted for a preview in that rectangle.
RECT PreviewRepaintRect(const RECT& preview, float scale);
// Over the annotation when there is room and under it otherwise, and inside the view sideways.
RECT TipWindowRect(const RECT& annot, SIZE tip, const RECT& view);

// The gallery position of the same signature after the list has changed.
int PositionAfterRemoval(int position, int removedListIndex, bool wasDefault);
int PositionAfterDefaultChange(int position, int newDefaultPosition, int oldDefaultIndex);
