/*
 * Lays out text as a single line and draws it as a filled path. The setters only store values; the
 * content rectangle and the drawing each call LayOut anew. LayOut gets an outline at size 1, finds
 * the box around it, chooses a size and returns a path with its top-left corner at the origin. As
 * y runs upwards, the text lies below that origin. Alignment affects only the content rectangle,
 * while drawing puts the line where the caller's matrix and offset say.
 */
#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/font_map.h"

#include <algorithm>

namespace editor {
namespace {

constexpr float kDefaultFontSize = 12;
// Around the ink, in font sizes, so that no smoothed edge is cut off.
constexpr float kInkMargin = 0.04f;

// A size of 0 or less stands for the default size, and the scale is a percentage of the normal
// width.
struct WordProps {
    int fontIndex = kNoFont;
    float fontSize = 0;
    float horizontalScale = 100;
};

struct WordRange {
    size_t start = 0;
    size_t length = 0;
};

// Text at its final size, with the top-left corner of its box at the origin.
struct Line {
    Path path;
    float width = 0;
    float height = 0;
};

fz_rect BoxOf(const TextOutline& outline)
{
    const fz_rect line{0, -outline.descent, outline.advance, outline.ascent};
    // Ink can reach past the advance, as slanted letters do. With an advance of 0.5 and ink up to
    // 0.52, the box ends at 0.56.
    return fz_union_rect(line, fz_expand_rect(outline.path.Bounds(), kInkMargin));
}

// The part of the free room that lies before the text.
float RoomBefore(float room, int align)
{
    // For a room of 30, alignments 0, 1 and 2 give 0, 15 and 30, and other values count as the
    // nearest of these. The room is negative when the text is larger than its bounds, so centred
    // text sticks out equally on both sides.
    return room * static_cast<float>(std::clamp(align, 0, 2)) / 2;
}

struct TextEdit {
    std::shared_ptr<const Font> ChosenFont() const
    {
        // A font in the word properties takes precedence over the one set with the font map.
        const int index = props.fontIndex != kNoFont ? props.fontIndex : fontIndex;
        if (fonts && index != kNoFont)
            return fonts->Load(index);
        return std::make_shared<Font>(SansSerifFamily(), 0);
    }

    float FontSize(float unitWidth, float unitHeight) const
    {
        // The largest size at which both sides fit: bounds of 100 by 20 and a unit box of 4 by
        // 1.25 allow 25 and 16, so 16 is used. Bounds without an area fall through to the fixed
        // size.
        if (autoFit && unitWidth > 0 && bounds.Width() > 0 && bounds.Height() > 0)
            return std::min(bounds.Width() / unitWidth, bounds.Height() / unitHeight);
        return props.fontSize > 0 ? props.fontSize : kDefaultFontSize;
    }

    Line LayOut(std::wstring_view words) const
    {
        // Returns before any font is loaded, with a width and height of 0.
        if (words.empty())
            return {};
        const TextOutline outline = ChosenFont()->Outline(words);
        const fz_rect box = BoxOf(outline);
        const float stretch = props.horizontalScale / 100;
        const float width = (box.x1 - box.x0) * stretch;
        const float height = box.y1 - box.y0;
        const float size = FontSize(width, height);
        Line line{.width = width * size, .height = height * size};
        // The shift applies first, in units of size 1, and the scaling second. With a box from x
        // -0.04 and a top of 0.9, at size 10 and no stretch, the point (0, 0) moves to (0.04,
        // -0.9) and then to (0.4, -9).
        line.path.Append(outline.path,
                         fz_concat(fz_translate(-box.x0, -box.y1), fz_scale(size * stretch, size)));
        return line;
    }

    std::shared_ptr<FontMap> fonts;
    int fontIndex = kNoFont;
    HostFloatRect bounds;
    int horizontalAlign = 0;
    int verticalAlign = 0;
    bool autoFit = false;
    std::wstring text;
    WordProps props;
};

} // namespace
} // namespace editor

HOST_HANDLE_OBJECT(HostWordProps, editor::WordProps);
HOST_HANDLE_OBJECT(HostWordRange, editor::WordRange);
HOST_HANDLE_OBJECT(HostTextEdit, editor::TextEdit);

namespace editor {

HOST_IMPLEMENTATION(HostWordProps, HostUtilWordPropsNew,
                    (int fontIndex, float fontSize, int, int, int, float, float horizontalScale,
                     float, float, int, int, float, float, int, int))
{
    return GiveNew<HostWordProps>(WordProps{fontIndex, fontSize, horizontalScale});
}

HOST_IMPLEMENTATION(void, HostUtilWordPropsDestroy, (HostWordProps props))
{
    Release(props);
}

HOST_IMPLEMENTATION(HostWordRange, HostUtilWordRangeNew, ())
{
    return GiveNew<HostWordRange>();
}

HOST_IMPLEMENTATION(void, HostUtilWordRangeDestroy, (HostWordRange range))
{
    Release(range);
}

HOST_IMPLEMENTATION(HostTextEdit, HostUtilEditNew, ())
{
    return GiveNew<HostTextEdit>();
}

HOST_IMPLEMENTATION(void, HostUtilEditDestroy, (HostTextEdit edit, int))
{
    Release(edit);
}

HOST_IMPLEMENTATION(void, HostUtilEditInit, (HostTextEdit edit))
{
    // Back to the state of a new edit, which also lets go of the font map and the text.
    Use(edit) = {};
}

HOST_IMPLEMENTATION(int, HostUtilEditSetMultiLine, (HostTextEdit, int multiLine, int))
{
    // Reports success only when a single line is asked for.
    return !multiLine;
}

HOST_IMPLEMENTATION(void, HostUtilEditSetFontMap,
                    (HostTextEdit edit, HostFontMap map, int fontIndex))
{
    // Shared, so the map lasts as long as the edit uses it, even if the document's own hold on it
    // ends.
    Use(edit).fonts = Share(map);
    Use(edit).fontIndex = fontIndex;
}

HOST_IMPLEMENTATION(void, HostUtilEditSetBounds,
                    (HostTextEdit edit, HostFloatRect bounds, int, int))
{
    Use(edit).bounds = bounds;
}

HOST_IMPLEMENTATION(void, HostUtilEditSetHorzAlign, (HostTextEdit edit, int align, int))
{
    Use(edit).horizontalAlign = align;
}

HOST_IMPLEMENTATION(void, HostUtilEditSetVertAlign, (HostTextEdit edit, int align, int))
{
    Use(edit).verticalAlign = align;
}

HOST_IMPLEMENTATION(void, HostUtilEditSetAutoFit, (HostTextEdit edit, int autoFit))
{
    Use(edit).autoFit = autoFit;
}

HOST_IMPLEMENTATION(int, HostUtilEditSetText,
                    (HostTextEdit edit, const wchar_t* text, int, const void*, HostWordProps props))
{
    // Properties and text are both copied, so the host may free its own afterwards. Null text must
    // be replaced, since a string cannot be built from a null pointer.
    Use(edit).props = props ? Use(props) : WordProps();
    Use(edit).text = text ? text : L"";
    return true;
}

HOST_IMPLEMENTATION(void, HostUtilEditGetWholeRange, (HostTextEdit edit, HostWordRange range))
{
    // Holds for the text at this moment, so it has to be asked for again after the text changes.
    Use(range) = {0, Use(edit).text.size()};
}

HOST_IMPLEMENTATION(HostFloatRect, HostUtilEditGetContentRect, (HostTextEdit handle))
{
    const TextEdit& edit = Use(handle);
    const Line line = edit.LayOut(edit.text);
    const HostFloatRect& bounds = edit.bounds;
    const float left = bounds.left + RoomBefore(bounds.Width() - line.width, edit.horizontalAlign);
    const float top = bounds.top - RoomBefore(bounds.Height() - line.height, edit.verticalAlign);
    return {left, top - line.height, left + line.width, top};
}

HOST_IMPLEMENTATION(int, HostUtilEditDraw,
                    (HostDevice device, const HostMatrix* matrix, HostTextEdit edit, HostArgb fill,
                     HostArgb, HostFloatRect, float offsetX, float offsetY, HostWordRange range))
{
    // A start beyond the end of the text throws, while too great a length is cut. With auto-fit,
    // the size comes from this part alone, not from the whole text.
    const Line line = Use(edit).LayOut(Use(edit).text.substr(Use(range).start, Use(range).length));
    // The offset is added after the matrix and is not scaled by it: with a scale of 2 and an
    // offset of 10, x = 5 goes to 20, not 30.
    line.path.Fill(Use(device), fz_concat(MatrixOrIdentity(matrix), fz_translate(offsetX, offsetY)),
                   fill);
    return true;
}

} // namespace editor
