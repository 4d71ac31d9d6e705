/*
 * Works out where the parts of the ribbon and of a gallery's drop-down lie, and which part is
 * under a point. LayOutRibbon() sets the visible panels side by side, shifts them by the scroll
 * distance, and then adds the scroll buttons and categories, which stay in place. LayOutDropDown()
 * stacks item rows and entries from the window's own corner. The order of the parts matters:
 * PartAt() searches from the back, so parts added later win where they overlap. Sizes are given
 * for 96 DPI and pass through Scaled().
 */
#include "platform/editor/ribbon/ribbon_layout.h"

#include <ranges>

namespace editor {
namespace {

using Kind = RibbonPart::Kind;

// For 96 DPI.
constexpr int kCategoryRow = 32;
constexpr int kContentTop = kCategoryRow + 5;
constexpr int kContentHeight = 72;
// 37 + 72 + 21 = 130. The panel parts reach down over the last 21, which the large and small
// buttons leave free.
constexpr int kRibbonHeight = kContentTop + kContentHeight + 21;
constexpr int kPanelPadding = 7;
constexpr int kSmallButtonsInColumn = 3;
constexpr int kItemPadding = 3;
constexpr int kGalleryButtonWidth = 18;
constexpr int kScrollButtonWidth = 20;
constexpr int kEntryHeight = 32;

SIZE CellSize(const Gallery& gallery)
{
    const SIZE item = gallery.Layout().itemSize;
    // Padding on both sides: an item of 48 gives a cell of 54 at 96 DPI.
    return {Scaled(item.cx) + 2 * Scaled(kItemPadding), Scaled(item.cy) + 2 * Scaled(kItemPadding)};
}

void AddItemRow(RibbonLayout& layout, RibbonElement& element, int row, POINT corner)
{
    const Gallery& gallery = *element.gallery;
    const SIZE cell = CellSize(gallery);
    const int columns = gallery.Layout().columns;
    for (int column = 0; column < columns; ++column) {
        // Row 2 of 3 columns covers the positions 6, 7 and 8. With 8 items, position 8 gets no
        // part, and a row past the end adds none at all.
        const size_t position =
            static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
        const int left = corner.x + column * cell.cx;
        if (position < gallery.Items().size()) {
            layout.parts.push_back({Kind::GalleryItem,
                                    {left, corner.y, left + cell.cx, corner.y + cell.cy},
                                    &element,
                                    position});
        }
    }
}

// This and the next two return their right edge.
int AddGallery(RibbonLayout& layout, RibbonElement& element, int left)
{
    const Gallery& gallery = *element.gallery;
    const SIZE cell = CellSize(gallery);
    const int inset = Scaled(3);
    // Three cells of 54 and two insets of 3 take 168. The gallery's buttons start there and are 18
    // wide, with one more inset to their right.
    const int itemsRight = left + cell.cx * gallery.Layout().columns + 2 * inset;
    const RECT content{left, Scaled(kContentTop), itemsRight + Scaled(kGalleryButtonWidth) + inset,
                       Scaled(kContentTop + kContentHeight)};
    const RECT box = Centred(content, Width(content), cell.cy + 2 * inset);
    // The box comes before the items and buttons that lie within it, so that they are found first
    // from the back.
    layout.parts.push_back({Kind::GalleryBox, box, &element});
    AddItemRow(layout, element, gallery.ShownRow(), {left + inset, box.top + inset});

    std::vector buttons{Kind::RowUp, Kind::RowDown};
    if (gallery.Layout().hasDropDown)
        buttons.push_back(Kind::DropDown);
    // The buttons share the height of one cell: 54 gives two of 27, or three of 18 with a
    // drop-down. A remainder stays blank at the bottom.
    const int height = cell.cy / static_cast<int>(buttons.size());
    int top = box.top + inset;
    for (const Kind button : buttons) {
        layout.parts.push_back(
            {button, {itemsRight, top, box.right - inset, top + height}, &element});
        top += height;
    }
    return box.right + Scaled(4);
}

int AddLargeButton(RibbonLayout& layout, RibbonElement& element, int left)
{
    // The title is set in two lines, and the longer one decides the width, with 36 as the least
    // before the margin of 14.
    const auto [first, second] = SplitTitle(element.title);
    const int right =
        left + std::max({Scaled(36), TextWidth(first), TextWidth(second)}) + Scaled(14);
    layout.parts.push_back(
        {Kind::Button,
         {left, Scaled(kContentTop), right, Scaled(kContentTop + kContentHeight)},
         &element});
    return right;
}

int AddSmallButtons(RibbonLayout& layout, const std::vector<RibbonElement*>& column, int left)
{
    // All buttons of a column get the width of the widest. An empty column adds no part and
    // returns `left` unchanged, so AddPanel() can end a column without checking for one.
    int right = left;
    for (const RibbonElement* element : column)
        right = std::max(right, left + TextWidth(element->title) + Scaled(36));
    const int height = Scaled(kContentHeight / kSmallButtonsInColumn);
    // Centres the column: two buttons of 24 leave 24 of the 72 free, so the first starts 12 below
    // the content's top.
    int top = Scaled(kContentTop) +
              (Scaled(kContentHeight) - height * static_cast<int>(column.size())) / 2;
    for (RibbonElement* element : column) {
        layout.parts.push_back({Kind::Button, {left, top, right, top + height}, element});
        top += height;
    }
    return right;
}

int AddPanel(RibbonLayout& layout, const RibbonPanel& panel, size_t position, int left)
{
    // Marks where this panel's parts begin, so that the shift below leaves the earlier panels
    // alone.
    const size_t firstPart = layout.parts.size();
    const int contentLeft = left + Scaled(kPanelPadding);
    int x = contentLeft;
    std::vector<RibbonElement*> column;
    const auto endColumn = [&] { x = AddSmallButtons(layout, std::exchange(column, {}), x); };
    for (RibbonElement* element : panel.elements) {
        // Small buttons gather in `column` until three are waiting or something larger follows.
        // They must be laid out before that element, because it starts at their right edge.
        if (element->gallery || element->large || column.size() == kSmallButtonsInColumn)
            endColumn();
        if (element->gallery)
            x = AddGallery(layout, *element, x);
        else if (element->large)
            x = AddLargeButton(layout, *element, x);
        else
            column.push_back(element);
    }
    // Lays out the small buttons still waiting after the last element.
    endColumn();

    // A title wider than the content widens the panel, and the content moves to the middle: a
    // title of 100 over content of 60 leaves 40 spare and shifts the parts by 20.
    const int spare = std::max(0, TextWidth(panel.title) - (x - contentLeft));
    for (RibbonPart& part : layout.parts | std::views::drop(firstPart))
        OffsetRect(&part.rect, spare / 2, 0);
    const int right = x + spare + Scaled(kPanelPadding);
    // Added after the shift, since this part spans the full width already. Its position is the
    // index in the category's list, hidden panels included.
    layout.parts.push_back(
        {Kind::Panel, {left, Scaled(kContentTop), right, RibbonHeight()}, nullptr, position});
    return right;
}

void AddCategories(RibbonLayout& layout, const Ribbon& ribbon)
{
    int left = Scaled(6);
    for (size_t i = 0; i < ribbon.Categories().size(); ++i) {
        const RibbonCategory& category = *ribbon.Categories()[i];
        // Ribbon::Activate() refuses a category without panels, so it isn't offered here. The
        // others keep their index in Categories() as their position.
        if (category.panels.empty())
            continue;
        const int right = left + TextWidth(category.title) + Scaled(28);
        layout.parts.push_back(
            {Kind::Category, {left, Scaled(3), right, CategoryRowHeight()}, nullptr, i});
        left = right;
    }
}

} // namespace

bool RibbonPart::IsEnabled() const
{
    switch (kind) {
    case Kind::RowUp:
        return element->gallery->ShownRow() > 0;
    case Kind::RowDown:
        // With 3 rows, row 2 is the last: 2 + 1 < 3 is false.
        return element->gallery->ShownRow() + 1 < element->gallery->RowCount();
    case Kind::DropDown:
        // The list can be opened even while the gallery's command is disabled.
        return true;
    default:
        // Parts without an element, such as panels and categories, have no command that could
        // disable them.
        return !element || element->enabled;
    }
}

std::optional<RibbonPart> RibbonLayout::PartAt(POINT point) const
{
    for (const RibbonPart& part : parts | std::views::reverse) {
        // Kinds declared before Category are passed over, so the order of the enumeration matters
        // here. The part is returned as a copy and outlives the layout.
        if (part.kind >= Kind::Category && PtInRect(&part.rect, point))
            return part;
    }
    return {};
}

std::optional<RibbonPart> RibbonLayout::Find(Kind kind, const RibbonElement* element,
                                             size_t position) const
{
    for (const RibbonPart& part : parts) {
        if (part.kind == kind && part.element == element && part.position == position)
            return part;
    }
    return {};
}

int RibbonHeight()
{
    return Scaled(kRibbonHeight);
}

int CategoryRowHeight()
{
    return Scaled(kCategoryRow);
}

RibbonLayout LayOutRibbon(const Ribbon& ribbon, int width, int scroll)
{
    // The width starts at 0 and doubles as the left edge of the next panel, so in the end it is
    // the full width before scrolling.
    RibbonLayout layout{{}, {0, RibbonHeight()}};
    const std::vector<RibbonPanel*>& panels = ribbon.Active().panels;
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i]->visible)
            layout.size.cx = AddPanel(layout, *panels[i], i, layout.size.cx);
    }

    const int excess = std::max(0, static_cast<int>(layout.size.cx) - width);
    // Panels 1000 wide in a window of 800 can scroll by 200 at most, so 250 becomes 200. If
    // everything fits, the result is 0 and neither scroll button appears.
    scroll = std::clamp(scroll, 0, excess);
    // Must come before the scroll buttons and categories are added, or they would move along with
    // the panels.
    for (RibbonPart& part : layout.parts)
        OffsetRect(&part.rect, -scroll, 0);
    const int top = CategoryRowHeight();
    const int bottom = RibbonHeight() - Scaled(1);
    if (scroll > 0)
        layout.parts.push_back({Kind::ScrollBack, {0, top, Scaled(kScrollButtonWidth), bottom}});
    if (scroll < excess) {
        layout.parts.push_back(
            {Kind::ScrollForward, {width - Scaled(kScrollButtonWidth), top, width, bottom}});
    }
    AddCategories(layout, ribbon);
    return layout;
}

RibbonLayout LayOutDropDown(RibbonElement& element, int firstRow, int rowCount)
{
    const Gallery& gallery = *element.gallery;
    const RECT margins = gallery.Layout().margins;
    const SIZE cell = CellSize(gallery);
    // As wide as the margins and columns need, or wider if an entry's title asks for it.
    int width = Scaled(margins.left + margins.right) + cell.cx * gallery.Layout().columns;
    for (const RibbonElement* entry : element.dropDownEntries)
        width = std::max(width, TextWidth(entry->title) + Scaled(48));

    RibbonLayout layout;
    int y = Scaled(margins.top);
    // A row past the last item still takes its height, so the size depends on `rowCount` and not
    // on how many items are left.
    for (int row = firstRow; row < firstRow + rowCount; ++row, y += cell.cy)
        AddItemRow(layout, element, row, {Scaled(margins.left), y});
    y += Scaled(margins.bottom);

    const int inset = Scaled(4);
    for (RibbonElement* entry : element.dropDownEntries) {
        // At 96 DPI an entry takes 4 + 32 + 4: from y = 100 it lies between 104 and 136, and the
        // next one starts from 140.
        const RECT rect{inset, y + inset, width - inset, y + inset + Scaled(kEntryHeight)};
        layout.parts.push_back({Kind::DropDownEntry, rect, entry});
        y = rect.bottom + inset;
    }
    layout.size = {width, y};
    return layout;
}

std::pair<std::wstring, std::wstring> SplitTitle(const std::wstring& title)
{
    // The length of the longer line if the title is broken at this blank; the blank itself belongs
    // to neither line.
    const auto longerLine = [&](size_t blank) { return std::max(blank, title.size() - blank - 1); };
    size_t best = title.find(L' ');
    if (best == title.npos)
        return {title, {}};
    for (size_t blank = best; blank != title.npos; blank = title.find(L' ', blank + 1)) {
        // Picks the most even break. "Save as picture" has blanks at 4 and 7, whose longer lines
        // are 10 and 7, so it becomes "Save as" and "picture". In a tie the earlier blank stays.
        if (longerLine(blank) < longerLine(best))
            best = blank;
    }
    return {title.substr(0, best), title.substr(best + 1)};
}

std::pair<std::wstring, std::wstring> TipOf(const RibbonPart& part)
{
    if (part.kind == Kind::Button || part.kind == Kind::DropDownEntry)
        return {part.element->tipTitle, part.element->tipDescription};
    if (part.kind != Kind::GalleryItem)
        return {};
    // The position must still be valid in the gallery, as at() throws otherwise. The title stands
    // in for an empty tip.
    const GalleryItem& item = part.element->gallery->Items().at(part.position);
    return {item.tip.empty() ? item.title : item.tip, {}};
}

} // namespace editor
