/*
 * Places, finds and paints the grips of an annotation. GripPoint is the common source of their
 * positions, so painting, hit testing and the preview of a turn agree. Corners sit on the upright
 * device rectangle even if the annotation is turned, whereas the rotation knob stands on a stem
 * that follows its angle. PaintFrame and PaintGrips share the four corners between them.
 */
#include "platform/editor/annotations/grips.h"
#include "platform/editor/annotations/geometry.h"
#include "platform/editor/frame/canvas.h"
#include "platform/editor/graphics/color.h"
#include "platform/editor/graphics/path.h"
#include "platform/editor/pdf/render.h"
#include "platform/editor/pdf/values.h"

namespace editor {
namespace {

// For 96 DPI.
constexpr int kStemLength = 20;
constexpr int kKnobRadius = 5;

// Not scaled, like the corners that handlers draw and test.
constexpr int kCornerSide = 7;
// Measured from the corner to each side, unlike kCornerSide, which is the full width; the area
// that responds is therefore larger than the painted square.
constexpr int kCornerReach = 8;

// Up, as the annotation stands.
HostFloatPoint StemDirection(const Annotation& annotation)
{
    const fz_matrix turn = fz_rotate(static_cast<float>(annotation.Angle() % 360));
    const HostMatrix toDevice = Concat(ToHost(turn), annotation.Page().PageToDevice());
    // The matrix takes the vector (0, 1), up on the page, to (c, d). Only its direction matters,
    // as PointOnRay ignores the length.
    return {toDevice.c, toDevice.d};
}

Figure Stem(const Annotation& annotation)
{
    return {PointOnRay(annotation.DeviceRect(), StemDirection(annotation), 0),
            GripPoint(annotation, kDragRotate)};
}

void PaintCorner(const Annotation& annotation, HostDragKind corner, HDC dc)
{
    const POINT at = GripPoint(annotation, corner);
    FillSolid(dc, Centred({at.x, at.y, at.x + 1, at.y + 1}, kCornerSide, kCornerSide),
              kSelectionColor);
}

// A line without length leaves only its round ends.
void PaintDot(POINT at, int radius, COLORREF color, HDC dc)
{
    // The middle of the pixel, so that the dot is centred on it.
    const fz_point middle{static_cast<float>(at.x) + 0.5f, static_cast<float>(at.y) + 0.5f};
    fz_stroke_state pen = fz_default_stroke_state;
    pen.linewidth = static_cast<float>(2 * radius);
    pen.start_cap = pen.end_cap = FZ_LINECAP_ROUND;
    Device device(dc);
    Path{{{middle, kPathMoveTo}, {middle, kPathLineTo}}}.Stroke(
        device, fz_identity, ArgbFromColorRef(kAlphaOpaque, color), pen);
}

// The appearance's box, through its matrix and stretched over /Rect.
Figure ShownCorners(const Annotation& annotation)
{
    // The box goes through the form's matrix, and the upright bounds of the result are then fitted
    // to the annotation's rectangle. A turned appearance thus yields its slanted corners rather
    // than the rectangle around them.
    pdf_obj* form = NormalAppearance(annotation.Object());
    const fz_rect box = Call(pdf_xobject_bbox, form);
    const fz_matrix matrix = Call(pdf_xobject_matrix, form);
    const fz_rect from = fz_transform_rect(box, matrix);
    // Without an area, the divisions below would be by zero, so the plain outline stands in.
    if (fz_is_empty_rect(from))
        return OutlineOf(annotation.DeviceRect());
    const HostFloatRect to = annotation.Rect();
    const fz_quad quad = fz_transform_quad(fz_quad_from_rect(box), matrix);
    Figure corners;
    // Begins and ends with the same corner to close the figure. If the bounds run from 0 to 50 and
    // the annotation starts at 100 with a width of 200, a corner at 25 lands at 200.
    for (const fz_point corner : {quad.ul, quad.ur, quad.lr, quad.ll, quad.ul}) {
        corners.push_back(annotation.Page().ToDevice(
            HostFloatPoint{to.left + (corner.x - from.x0) / (from.x1 - from.x0) * to.Width(),
                           to.bottom + (corner.y - from.y0) / (from.y1 - from.y0) * to.Height()}));
    }
    return corners;
}

} // namespace

int GripReach()
{
    // Stem and knob take 25 pixels at 96 DPI; 3 more are left as a margin.
    return Scaled(kStemLength + kKnobRadius + 3);
}

POINT GripPoint(const Annotation& annotation, HostDragKind grip)
{
    const RECT rect = annotation.DeviceRect();
    return grip == kDragRotate ? PointOnRay(rect, StemDirection(annotation), Scaled(kStemLength))
                               : CornerOf(rect, grip);
}

std::optional<HostDragKind> GripAt(const Annotation& annotation, POINT point)
{
    const auto isWithin = [&](HostDragKind grip, int reach) {
        const POINT at = GripPoint(annotation, grip);
        return std::abs(point.x - at.x) <= reach && std::abs(point.y - at.y) <= reach;
    };
    // Tested first, so the knob wins where it overlaps a corner.
    if (isWithin(kDragRotate, Scaled(kKnobRadius + 2)))
        return kDragRotate;
    // The order decides when the corners of a small annotation overlap. If they are 10 pixels
    // apart, the middle is within reach of all four, and the bottom-right one is taken.
    for (const HostDragKind corner :
         {kDragBottomRight, kDragTopRight, kDragBottomLeft, kDragTopLeft}) {
        if (isWithin(corner, kCornerReach))
            return corner;
    }
    return {};
}

HCURSOR GripCursor(int grip)
{
    switch (grip) {
    case kDragTopLeft:
    case kDragBottomRight:
        return LoadCursorW(nullptr, IDC_SIZENWSE);
    case kDragBottomLeft:
    case kDragTopRight:
        return LoadCursorW(nullptr, IDC_SIZENESW);
    case kDragRotate:
        return LoadCursorW(nullptr, IDC_CROSS);
    default:
        return LoadCursorW(nullptr, IDC_SIZEALL);
    }
}

void PaintGrips(const Annotation& annotation, HDC dc)
{
    for (const HostDragKind corner : {kDragTopLeft, kDragBottomLeft, kDragTopRight})
        PaintCorner(annotation, corner, dc);
    PaintLines(dc, Stem(annotation), PS_SOLID);
    const POINT knob = GripPoint(annotation, kDragRotate);
    // A smaller dot in the surface colour on top leaves a ring. Both come after the stem, to cover
    // its end.
    PaintDot(knob, Scaled(kKnobRadius), kSelectionColor, dc);
    PaintDot(knob, Scaled(kKnobRadius - 2), colors::kSurface, dc);
}

void PaintFrame(const Annotation& annotation, HDC dc)
{
    PaintLines(dc, OutlineOf(annotation.DeviceRect()), PS_SOLID);
    PaintCorner(annotation, kDragBottomRight, dc);
}

std::vector<Figure> TurnedOutline(const Annotation& annotation, int degrees)
{
    // AnnotationDrag measures its angle around this same point, so the outline keeps up with the
    // pointer.
    const POINT centre = MiddleOf(annotation.DeviceRect());
    std::vector<Figure> figures{ShownCorners(annotation),
                                {centre, GripPoint(annotation, kDragRotate)}};
    for (Figure& figure : figures) {
        for (POINT& point : figure)
            point = Turned(point, centre, degrees);
    }
    return figures;
}

} // namespace editor
