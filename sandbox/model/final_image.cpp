#include "sandbox/model/final_image.h"

#include "sandbox/base/owned.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sandbox {
namespace {

using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Canvas = Owned<cairo_t, cairo_destroy>;

constexpr unsigned kLargestSide = 16384;
constexpr double kLegibleWidth = 400;
constexpr double kTallestEnlargement = 2000;

// The measures of the details, in units of their font size.
constexpr double kPictureWidthInEms = 17;
constexpr double kRuleOffset = 0.25;
constexpr double kRuleThickness = 0.06;
constexpr double kLineHeight = 1.25;
constexpr double kBottomMargin = 0.4;

// Read from the header, so that an absurd size is refused before memory is set aside for it.
bool HasUsableSize(std::string_view png)
{
    constexpr size_t kWidthOffset = 16;
    constexpr size_t kHeightOffset = 20;
    const auto number = [&](size_t offset) {
        unsigned value = 0;
        for (const unsigned char byte : png.substr(offset, 4))
            value = value << 8 | byte;
        return value;
    };
    return png.size() > kHeightOffset && number(kWidthOffset) <= kLargestSide &&
           number(kHeightOffset) <= kLargestSide;
}

Surface Decode(std::string_view png)
{
    const auto read = [](void* source, unsigned char* data, unsigned size) {
        auto& rest = *static_cast<std::string_view*>(source);
        if (rest.size() < size)
            return CAIRO_STATUS_READ_ERROR;
        std::copy_n(rest.begin(), size, data);
        rest.remove_prefix(size);
        return CAIRO_STATUS_SUCCESS;
    };
    return Surface(cairo_image_surface_create_from_png_stream(read, &png));
}

std::string Encode(const Canvas& canvas)
{
    const auto write = [](void* target, const unsigned char* data, unsigned size) {
        static_cast<std::string*>(target)->append(data, data + size);
        return CAIRO_STATUS_SUCCESS;
    };
    std::string png;
    if (cairo_status(canvas.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_write_to_png_stream(cairo_get_target(canvas.get()), write, &png) !=
            CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("the signature image could not be drawn");
    return png;
}

Canvas NewCanvas(double width, double height)
{
    const Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                     static_cast<int>(std::lround(width)),
                                                     static_cast<int>(std::lround(height))));
    return Canvas(cairo_create(surface.get()));
}

// Plain grey edges and unhinted outlines, since the picture is scaled onto a page.
void ChooseFont(cairo_t* canvas)
{
    const Owned<cairo_font_options_t, cairo_font_options_destroy> options(
        cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(canvas, options.get());
    cairo_select_font_face(canvas, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

void DrawFittedLine(cairo_t* canvas, const std::string& line, double fontSize, double width,
                    double baseline)
{
    cairo_set_font_size(canvas, fontSize);
    cairo_text_extents_t extents{};
    cairo_text_extents(canvas, line.c_str(), &extents);
    if (extents.x_advance > width)
        cairo_set_font_size(canvas, fontSize * width / extents.x_advance);
    cairo_move_to(canvas, 0, baseline);
    cairo_show_text(canvas, line.c_str());
}

} // namespace

bool IsUsablePng(std::string_view png)
{
    return HasUsableSize(png) && cairo_surface_status(Decode(png).get()) == CAIRO_STATUS_SUCCESS;
}

std::string WidenForDetails(std::string_view png)
{
    const Surface picture = Decode(png);
    const double width = cairo_image_surface_get_width(picture.get());
    const double height = cairo_image_surface_get_height(picture.get());
    const double scale = std::min(kLegibleWidth / width, kTallestEnlargement / height);
    if (scale <= 1)
        return std::string(png);

    const Canvas canvas = NewCanvas(width * scale, height * scale);
    cairo_scale(canvas.get(), scale, scale);
    cairo_set_source_surface(canvas.get(), picture.get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(canvas.get()), CAIRO_EXTEND_PAD);
    cairo_paint(canvas.get());
    return Encode(canvas);
}

std::string DrawDetailsUnder(std::string_view png, const std::vector<std::string>& lines)
{
    const Surface picture = Decode(png);
    const double width = cairo_image_surface_get_width(picture.get());
    const double height = cairo_image_surface_get_height(picture.get());
    const double em = width / kPictureWidthInEms;
    const double rule = height + kRuleOffset * em;

    const Canvas canvas = NewCanvas(
        width, rule + (static_cast<double>(lines.size()) * kLineHeight + kBottomMargin) * em);
    cairo_set_source_surface(canvas.get(), picture.get(), 0, 0);
    cairo_paint(canvas.get());

    cairo_set_source_rgb(canvas.get(), 0.25, 0.28, 0.33);
    cairo_rectangle(canvas.get(), 0, rule, width, kRuleThickness * em);
    cairo_fill(canvas.get());

    ChooseFont(canvas.get());
    double baseline = rule;
    for (const std::string& line : lines) {
        baseline += kLineHeight * em;
        DrawFittedLine(canvas.get(), line, em, width, baseline);
    }
    return Encode(canvas);
}

} // namespace sandbox
