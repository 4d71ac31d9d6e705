#include "platform/editor/ribbon/ribbon_layout.h"

namespace editor {
namespace {

using Kind = RibbonPart::Kind;

constexpr UINT kCentredLine = Canvas::kLineOfText | DT_CENTER;

// The strip of `rect` between two distances from its top, or its left; for 96 DPI.
RECT Rows(const RECT& rect, int from, int to)
{
    return {rect.left, rect.top + Scaled(from), rect.right, rect.top + Scaled(to)};
}

RECT Columns(const RECT& rect, int from, int to)
{
    return {rect.left + Scaled(from), rect.top, rect.left + Scaled(to), rect.bottom};
}

struct PartPainter {
    COLORREF TextColor() const { return part.IsEnabled() ? colors::kText : colors::kDisabledText; }

    void Ground(bool chosen) const
    {
        if (chosen)
            canvas.FillRounded(part.rect, colors::kChosen);
        else if (hovered && part.IsEnabled())
            canvas.FillRounded(part.rect, colors::kHover);
    }

    void Category(const RibbonCategory& category, bool active) const
    {
        if (!active)
            Ground(false);
        const RECT& rect = part.rect;
        canvas.Text(category.title, rect, active ? colors::Accent() : colors::kText, kCentredLine);
        if (active) {
            canvas.FillRounded({rect.left + Scaled(12), rect.bottom - Scaled(3),
                                rect.right - Scaled(12), rect.bottom},
                               colors::Accent());
        }
    }

    void Panel(const RibbonPanel& panel) const
    {
        const RECT& rect = part.rect;
        canvas.Text(panel.title,
                    {rect.left, rect.bottom - Scaled(21), rect.right, rect.bottom - Scaled(3)},
                    colors::kQuietText, kCentredLine);
        canvas.Fill(
            {rect.right - Scaled(1), rect.top + Scaled(2), rect.right, rect.bottom - Scaled(7)},
            colors::kLine);
    }

    void LargeButton(const RibbonElement& element) const
    {
        Ground(element.checked);
        const auto [first, second] = SplitTitle(element.title);
        canvas.Picture(Icon(element.largeIcon, Scaled(32)), Rows(part.rect, 3, 39),
                       !element.enabled);
        canvas.Text(first, Rows(part.rect, 39, 55), TextColor(), kCentredLine);
        canvas.Text(second, Rows(part.rect, 54, 70), TextColor(), kCentredLine);
    }

    void SmallButton(const RibbonElement& element) const
    {
        Ground(element.checked);
        canvas.Picture(Icon(element.smallIcon, Scaled(16)), Columns(part.rect, 4, 24),
                       !element.enabled);
        RECT text = part.rect;
        text.left += Scaled(28);
        canvas.Text(element.title, text, TextColor());
    }

    void DropDownEntry() const
    {
        const RECT outer = Inflated(part.rect, Scaled(4));
        canvas.Fill(Rows(outer, 0, 1), colors::kLine);
        SmallButton(*part.element);
    }

    void Item(const GalleryItem& item) const
    {
        if (item.selected)
            canvas.FillRounded(part.rect, colors::kChosen, colors::Accent());
        else
            Ground(false);
        canvas.Picture(item.picture, part.rect, !part.IsEnabled());
    }

    void Arrow(Glyph glyph) const
    {
        Ground(false);
        canvas.Mark(glyph, part.rect, TextColor());
    }

    void Paint(const Ribbon& ribbon) const
    {
        switch (part.kind) {
        case Kind::Panel:
            return Panel(*ribbon.Active().panels[part.position]);
        case Kind::GalleryBox:
            return canvas.FillRounded(part.rect, colors::kSurface, colors::kLine);
        case Kind::Category: {
            const RibbonCategory& category = *ribbon.Categories()[part.position];
            return Category(category, &category == &ribbon.Active());
        }
        case Kind::Button:
            return part.element->large ? LargeButton(*part.element) : SmallButton(*part.element);
        case Kind::DropDownEntry:
            return DropDownEntry();
        case Kind::GalleryItem:
            return Item(part.element->gallery->Items()[part.position]);
        case Kind::RowUp:
            return Arrow(Glyph::Up);
        case Kind::RowDown:
            return Arrow(Glyph::Down);
        case Kind::DropDown:
            return Arrow(Glyph::More);
        case Kind::ScrollBack:
        case Kind::ScrollForward:
            canvas.Fill(part.rect, colors::kChrome);
            return Arrow(part.kind == Kind::ScrollBack ? Glyph::Back : Glyph::Forward);
        }
    }

    const Canvas& canvas;
    const RibbonPart& part;
    bool hovered;
};

} // namespace

void PaintParts(const Canvas& canvas, const Ribbon& ribbon, const RibbonLayout& layout,
                const std::optional<RibbonPart>& hovered)
{
    for (const RibbonPart& part : layout.parts)
        PartPainter{canvas, part, hovered && hovered->IsSame(part)}.Paint(ribbon);
}

} // namespace editor
