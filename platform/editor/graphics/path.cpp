/*
 * Keeps a path as a flat list of typed points and converts it to an engine path when it is filled
 * or stroked. The host sets the number of points and then each point, or appends another path
 * through a matrix. Fill and Stroke take the same course: they stop early if nothing would show,
 * convert points and colour, and give Device::Draw a painter with the area it covers. A graph
 * state is the engine's own stroke state behind a handle, so its setters write straight into the
 * fields.
 */
#include "platform/editor/graphics/path.h"

#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/color.h"

#include <array>

namespace editor {
namespace {

using PathRef = EngineRef<fz_path, fz_drop_path>;

PathRef ToEnginePath(const std::vector<PathPoint>& points)
{
    // Owned before the first point is added, so the path is dropped if a later step throws.
    PathRef path(Engine(fz_new_path));
    Engine([&](fz_context* ctx) {
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& [at, type] = points[i];
            if (type == kPathMoveTo) {
                fz_moveto(ctx, path.get(), at.x, at.y);
            } else if (type == kPathBezierTo && i + 2 < points.size()) {
                // A curve takes three entries, and the types of the last two are not looked at. In
                // a list of four, the entry at 1 passes 1 + 2 < 4 and uses 1 to 3. In a list of
                // three the test fails, and the leftover points become lines.
                const fz_point control = points[++i].at;
                const fz_point end = points[++i].at;
                fz_curveto(ctx, path.get(), at.x, at.y, control.x, control.y, end.x, end.y);
            } else {
                fz_lineto(ctx, path.get(), at.x, at.y);
            }
        }
    });
    return path;
}

// Colour and alpha as fractions from 0 to 1, so 51 becomes 0.2. They stay apart because the engine
// takes alpha as a separate argument.
struct EngineColor {
    explicit EngineColor(HostArgb color)
        : rgb{Share(RedOf(color)), Share(GreenOf(color)), Share(BlueOf(color))},
          alpha(Share(AlphaOf(color)))
    {
    }

    static float Share(int value) { return static_cast<float>(value) / 255; }

    std::array<float, 3> rgb;
    float alpha;
};

} // namespace

fz_matrix MatrixOrIdentity(const HostMatrix* matrix)
{
    return matrix ? fz_matrix{matrix->a, matrix->b, matrix->c, matrix->d, matrix->e, matrix->f}
                  : fz_identity;
}

Path Path::Rectangle(fz_rect rect)
{
    // No segment leads back to the first corner. A fill closes the figure by itself, but a stroke
    // would leave that side open.
    return {{{{rect.x0, rect.y0}, kPathMoveTo},
             {{rect.x1, rect.y0}, kPathLineTo},
             {{rect.x1, rect.y1}, kPathLineTo},
             {{rect.x0, rect.y1}, kPathLineTo}}};
}

void Path::Append(const Path& other, fz_matrix matrix)
{
    // The count is fixed beforehand and points are reached by index, so a path can be appended to
    // itself although push_back may move its storage.
    for (size_t i = 0, count = other.points.size(); i < count; ++i)
        points.push_back({fz_transform_point(other.points[i].at, matrix), other.points[i].type});
}

fz_rect Path::Bounds() const
{
    // A path without points gives this empty rectangle back.
    fz_rect bounds = fz_empty_rect;
    for (const PathPoint& point : points)
        bounds = fz_include_point_in_rect(bounds, point.at);
    return bounds;
}

void Path::Fill(Device& device, fz_matrix matrix, HostArgb color, int fillMode) const
{
    if (points.empty() || AlphaOf(color) == 0)
        return;
    const PathRef path = ToEnginePath(points);
    const EngineColor ink(color);
    device.Draw(
        [&](fz_context* ctx, fz_device* target) {
            // Any mode other than winding selects the even-odd rule.
            fz_fill_path(ctx, target, path.get(), fillMode != kFillModeWinding, matrix,
                         fz_device_rgb(ctx), ink.rgb.data(), ink.alpha, fz_default_color_params);
        },
        fz_transform_rect(Bounds(), matrix));
}

void Path::Stroke(Device& device, fz_matrix matrix, HostArgb color,
                  const fz_stroke_state& pen) const
{
    if (points.empty() || AlphaOf(color) == 0)
        return;
    const PathRef path = ToEnginePath(points);
    const EngineColor ink(color);
    // The area comes from the engine and not from Bounds(), because the pen reaches past the
    // points: a line of width 2 covers 1 unit on either side.
    device.Draw(
        [&](fz_context* ctx, fz_device* target) {
            fz_stroke_path(ctx, target, path.get(), &pen, matrix, fz_device_rgb(ctx),
                           ink.rgb.data(), ink.alpha, fz_default_color_params);
        },
        Engine([&](fz_context* ctx) { return fz_bound_path(ctx, path.get(), &pen, matrix); }));
}

HOST_IMPLEMENTATION(HostPath, HostPathNew, ())
{
    return GiveNew<HostPath>();
}

HOST_IMPLEMENTATION(void, HostPathDestroy, (HostPath path))
{
    Release(path);
}

HOST_IMPLEMENTATION(int, HostPathSetPointCount, (HostPath path, int count))
{
    // Added points are move-tos at the origin, and a smaller count cuts off the end. A negative
    // count becomes a size too large for the vector, which throws.
    Use(path).points.resize(static_cast<size_t>(count));
    return true;
}

HOST_IMPLEMENTATION(int, HostPathSetPoint, (HostPath path, int index, float x, float y, int type))
{
    // Does not grow the list: an index beyond the count set before throws.
    Use(path).points.at(static_cast<size_t>(index)) = {{x, y}, type};
    return true;
}

HOST_IMPLEMENTATION(int, HostPathAppend,
                    (HostPath target, HostPath source, const HostMatrix* matrix))
{
    Use(target).Append(Use(source), MatrixOrIdentity(matrix));
    return true;
}

HOST_IMPLEMENTATION(HostGraphState, HostGraphStateNew, ())
{
    return GiveNew<HostGraphState>(fz_default_stroke_state);
}

HOST_IMPLEMENTATION(void, HostGraphStateDestroy, (HostGraphState state))
{
    Release(state);
}

HOST_IMPLEMENTATION(void, HostGraphStateSetLineWidth, (HostGraphState state, float width))
{
    Use(state).linewidth = width;
}

HOST_IMPLEMENTATION(void, HostGraphStateSetLineJoin, (HostGraphState state, int join))
{
    // Any value other than round gives a mitred join.
    Use(state).linejoin = join == kLineJoinRound ? FZ_LINEJOIN_ROUND : FZ_LINEJOIN_MITER;
}

HOST_IMPLEMENTATION(void, HostGraphStateSetLineCap, (HostGraphState state, int cap))
{
    fz_stroke_state& pen = Use(state);
    // Line ends and dash ends share one shape, and any value other than round gives butt caps.
    pen.start_cap = pen.dash_cap = pen.end_cap =
        cap == kLineCapRound ? FZ_LINECAP_ROUND : FZ_LINECAP_BUTT;
}

HOST_IMPLEMENTATION(void, HostGraphStateSetDashPhase, (HostGraphState state, float phase))
{
    Use(state).dash_phase = phase;
}

} // namespace editor
