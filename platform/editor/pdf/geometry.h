// Matrices, rectangles and the geometry of a page, as plain values.

#pragma once

#include "platform/editor/engine/engine.h"
#include "platform/sdk/geometry.h"

namespace editor {

fz_matrix ToEngine(const HostMatrix& matrix);
fz_rect ToEngine(const HostFloatRect& rect);
HostMatrix ToHost(const fz_matrix& matrix);
HostFloatRect ToHost(const fz_rect& rect);

// What `first` does, and then what `second` does.
HostMatrix Concat(const HostMatrix& first, const HostMatrix& second);
HostMatrix Invert(const HostMatrix& matrix);
HostFloatPoint Transform(const HostMatrix& matrix, HostFloatPoint point);
// The smallest upright rectangle around the transformed one.
HostFloatRect Transform(const HostMatrix& matrix, const HostFloatRect& rect);

struct PageGeometry {
    // What is shown, in page space: the crop box within the media box. Never without area.
    HostFloatRect box;
    // The page's /Rotate: 0, 90, 180 or 270.
    int rotation = 0;

    // The size after the rotation.
    float Width() const;
    float Height() const;

    // Applies the rotation and takes the box to (0, 0, Width, Height), y still upwards.
    HostMatrix PageMatrix() const;
    // Takes the box to a rectangle of pixels, turned clockwise by `quarterTurns` more.
    HostMatrix DisplayMatrix(int left, int top, int width, int height, int quarterTurns = 0) const;
};

} // namespace editor
