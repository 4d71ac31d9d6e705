/*
 * Converts matrices and rectangles between the host's types and MuPDF's, and works out how a page
 * box lands on the screen. The arithmetic on host matrices is done by MuPDF: values are converted,
 * combined there and converted back. PageMatrix turns the page upright with y upwards, and
 * DisplayMatrix builds on it to reach pixels with y downwards. The functions keep no state, so
 * they need no engine lock.
 */
#include "platform/editor/pdf/geometry.h"

#include "platform/editor/core/operations.h"
#include "platform/sdk/matrix.h"

#include <cmath>

namespace editor {

fz_matrix ToEngine(const HostMatrix& matrix)
{
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
}

fz_rect ToEngine(const HostFloatRect& rect)
{
    return {rect.left, rect.bottom, rect.right, rect.top};
}

HostMatrix ToHost(const fz_matrix& matrix)
{
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f};
}

HostFloatRect ToHost(const fz_rect& rect)
{
    return {rect.x0, rect.y0, rect.x1, rect.y1};
}

HostMatrix Concat(const HostMatrix& first, const HostMatrix& second)
{
    return ToHost(fz_concat(ToEngine(first), ToEngine(second)));
}

HostMatrix Invert(const HostMatrix& matrix)
{
    // MuPDF returns a matrix without an inverse unchanged, so a caller gets no error for one that
    // flattens the page to a line.
    return ToHost(fz_invert_matrix(ToEngine(matrix)));
}

HostFloatPoint Transform(const HostMatrix& matrix, HostFloatPoint point)
{
    const fz_point result = fz_transform_point_xy(point.x, point.y, ToEngine(matrix));
    return {result.x, result.y};
}

HostFloatRect Transform(const HostMatrix& matrix, const HostFloatRect& rect)
{
    // All four corners are transformed, because after a turn two opposite ones no longer span the
    // result.
    const fz_quad corners = fz_transform_quad(fz_quad_from_rect(ToEngine(rect)), ToEngine(matrix));
    return ToHost(fz_rect_from_quad(corners));
}

float PageGeometry::Width() const
{
    return rotation % 180 == 0 ? box.Width() : box.Height();
}

float PageGeometry::Height() const
{
    return rotation % 180 == 0 ? box.Height() : box.Width();
}

HostMatrix PageGeometry::PageMatrix() const
{
    // Each case turns clockwise, then shifts the box back to the origin. With rotation 90 and a
    // box from (10, 20) to (110, 220), x' = y - 20 and y' = 110 - x: the lower left corner goes to
    // (0, 100), the upper left of a page 200 wide and 100 high.
    switch (rotation) {
    case 90:
        return {0, -1, 1, 0, -box.bottom, box.right};
    case 180:
        return {-1, 0, 0, -1, box.right, box.top};
    case 270:
        return {0, 1, -1, 0, box.top, -box.left};
    default:
        return {1, 0, 0, 1, -box.left, -box.bottom};
    }
}

HostMatrix PageGeometry::DisplayMatrix(int left, int top, int width, int height,
                                       int quarterTurns) const
{
    // Adding 4 keeps negative turns in range: -1 becomes 3, and with rotation 90 that gives 360 %
    // 360 = 0.
    const PageGeometry turned{box, (rotation + 90 * (quarterTurns % 4 + 4)) % 360};
    // The negative d flips y: the page's lower edge lands on top + height and its upper edge on
    // top. The divisions rely on a box with area.
    const HostMatrix toPixels{.a = static_cast<float>(width) / turned.Width(),
                              .d = -static_cast<float>(height) / turned.Height(),
                              .e = static_cast<float>(left),
                              .f = static_cast<float>(top) + static_cast<float>(height)};
    return Concat(turned.PageMatrix(), toPixels);
}

} // namespace editor

using namespace editor;

HOST_IMPLEMENTATION(void, HostMatrixTranslate, (HostMatrix * matrix, float x, float y))
{
    *matrix = Concat(*matrix, {.e = x, .f = y});
}

// With `prepend` the turn acts before what the matrix already does, otherwise after it.
HOST_IMPLEMENTATION(void, HostMatrixRotate, (HostMatrix * matrix, float radians, int prepend))
{
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const HostMatrix turn{cosine, sine, -sine, cosine, 0, 0};
    *matrix = prepend ? Concat(turn, *matrix) : Concat(*matrix, turn);
}

HOST_IMPLEMENTATION(HostFloatRect, HostMatrixTransformRect, (HostMatrix matrix, HostFloatRect rect))
{
    return Transform(matrix, rect);
}
