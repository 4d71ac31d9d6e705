// What stands behind a HostPath: figures of lines and curves, which the engine fills and strokes.

#pragma once

#include "platform/editor/graphics/device.h"

namespace editor {

struct PathPoint {
    fz_point at{};
    // kPathMoveTo, kPathLineTo or kPathBezierTo.
    int type = kPathMoveTo;
};

struct Path {
    static Path Rectangle(fz_rect rect);

    void Append(const Path& other, fz_matrix matrix);
    // Holds the control points too, so it may be a little larger than the figures.
    fz_rect Bounds() const;

    void Fill(Device& device, fz_matrix matrix, HostArgb color,
              int fillMode = kFillModeWinding) const;
    void Stroke(Device& device, fz_matrix matrix, HostArgb color, const fz_stroke_state& pen) const;

    std::vector<PathPoint> points;
};

fz_matrix MatrixOrIdentity(const HostMatrix* matrix);

} // namespace editor

HOST_HANDLE_OBJECT(HostPath, editor::Path);
HOST_HANDLE_OBJECT(HostGraphState, fz_stroke_state);
