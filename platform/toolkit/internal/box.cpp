/*
 * Lays out items in a row or a column, with boxes nested as items of other boxes. Measuring and
 * placing share the same steps: items that take no space are dropped, widths are settled, and
 * heights follow from them, because an item's height may depend on its width. Along the box's
 * direction items share the room by stretch, and across it each is filled or aligned on its own.
 * Place then turns lengths and offsets into rectangles and hands them to the items, which carries
 * the layout down the tree.
 */
#include "platform/toolkit/internal/box.h"

#include <numeric>

namespace TesselLib {
namespace {

struct Claim {
    int preferred;
    int maximum;
    int stretch;
};

int Sum(const std::vector<int>& lengths)
{
    return std::accumulate(lengths.begin(), lengths.end(), 0);
}

int Largest(const std::vector<int>& lengths)
{
    // The maximum of an empty range is undefined, hence the check.
    return lengths.empty() ? 0 : std::ranges::max(lengths);
}

// Every claim gets its preferred length. Each spare pixel goes to the stretching claim that has
// least for its stretch, so that their lengths come as near to that ratio as their limits allow.
std::vector<int> Share(const std::vector<Claim>& claims, int room)
{
    std::vector<int> lengths;
    lengths.reserve(claims.size());
    for (const Claim& claim : claims)
        lengths.push_back(claim.preferred);

    const size_t nobody = claims.size();
    // If the preferred lengths already exceed the room, the loop never runs and the items keep
    // them, overflowing the box. With preferred lengths 10 and 40, equal stretch and room 80, all
    // 30 spare pixels go to the first, giving 40 and 40.
    for (int spare = room - Sum(lengths); spare > 0; --spare) {
        size_t poorest = nobody;
        for (size_t i = 0; i < claims.size(); ++i) {
            if (claims[i].stretch == 0 || lengths[i] >= claims[i].maximum)
                continue;
            // Compares length per stretch without dividing: 50 at stretch 2 is poorer than 30 at
            // stretch 1, since 50 * 1 < 30 * 2. On a tie the earlier item wins.
            if (poorest == nobody ||
                lengths[i] * claims[poorest].stretch < lengths[poorest] * claims[i].stretch)
                poorest = i;
        }
        // Nobody can grow any more. The pixels left over stay free, and LineUp places the items
        // within them.
        if (poorest == nobody)
            break;
        ++lengths[poorest];
    }
    return lengths;
}

int Offset(Alignment alignment, int spare)
{
    // Without spare room the offset is 0, so whatever does not fit sticks out at the end and not
    // at the start.
    if (alignment == Alignment::Start || spare <= 0)
        return 0;
    return alignment == Alignment::End ? spare : spare / 2;
}

bool Fills(const LayoutItem& item)
{
    return item.GetPlacement().alignment == Alignment::Fill;
}

// An item that cannot fill its room is centred.
std::vector<int> AlignEach(const std::vector<LayoutItem*>& items, const std::vector<int>& lengths,
                           int room)
{
    std::vector<int> offsets;
    for (size_t i = 0; i < items.size(); ++i)
        offsets.push_back(Offset(items[i]->GetPlacement().alignment, room - lengths[i]));
    return offsets;
}

} // namespace

Box& Box::AddBox(Kind kind)
{
    // The box is owned through a pointer, so the returned reference stays valid when m_boxes
    // grows.
    Box& box = *m_boxes.emplace_back(std::make_unique<Box>(kind));
    Add(box);
    return box;
}

int Box::ContentWidth() const
{
    const Items items = PresentItems();
    std::vector<int> widths;
    for (const LayoutItem* item : items)
        widths.push_back(item->PreferredWidth());
    const int inner = m_kind == Kind::Row ? Sum(widths) + TotalSpacing(items) : Largest(widths);
    return inner + m_padding.left + m_padding.right;
}

int Box::ContentHeight(int width) const
{
    const Items items = PresentItems();
    // Uses the same widths that Place would give the items, so the height measured here matches
    // the later layout for that width.
    const std::vector<int> widths = ItemWidths(items, width - m_padding.left - m_padding.right);
    std::vector<int> heights;
    for (size_t i = 0; i < items.size(); ++i)
        heights.push_back(items[i]->PreferredHeight(widths[i]));
    const int inner =
        m_kind == Kind::Column ? Sum(heights) + TotalSpacing(items) : Largest(heights);
    return inner + m_padding.top + m_padding.bottom;
}

// A box that never had items is a space; one whose items are all hidden goes with them.
bool Box::TakesSpace() const
{
    return GetPlacement().keepSpace || m_items.empty() || !PresentItems().empty();
}

void Box::Place(const Rect& rect)
{
    const Rect inner{rect.left + m_padding.left, rect.top + m_padding.top,
                     rect.right - m_padding.right, rect.bottom - m_padding.bottom};
    const Items items = PresentItems();
    // Widths must come first, as ItemHeights asks each item for its height at its final width.
    const std::vector<int> widths = ItemWidths(items, inner.Width());
    const std::vector<int> heights = ItemHeights(items, widths, inner.Height());
    const std::vector<int> lefts = m_kind == Kind::Row ? LineUp(items, widths, inner.Width())
                                                       : AlignEach(items, widths, inner.Width());
    const std::vector<int> tops = m_kind == Kind::Column
                                      ? LineUp(items, heights, inner.Height())
                                      : AlignEach(items, heights, inner.Height());

    for (size_t i = 0; i < items.size(); ++i) {
        const Point corner{inner.left + lefts[i], inner.top + tops[i]};
        items[i]->Place({corner.x, corner.y, corner.x + widths[i], corner.y + heights[i]});
    }
}

Box::Items Box::PresentItems() const
{
    Items items;
    std::ranges::copy_if(m_items, std::back_inserter(items), &LayoutItem::TakesSpace);
    return items;
}

int Box::TotalSpacing(const Items& items) const
{
    // The size is unsigned, so subtracting 1 from an empty list would wrap around. Three items at
    // a spacing of 8 need 16.
    return items.empty() ? 0 : m_spacing * static_cast<int>(items.size() - 1);
}

std::vector<int> Box::ItemWidths(const Items& items, int width) const
{
    std::vector<Claim> claims;
    std::vector<int> widths;
    for (const LayoutItem* item : items) {
        const Placement& placement = item->GetPlacement();
        // In a row the items compete for the width, less the gaps. In a column each can have all
        // of it, within its own limits.
        if (m_kind == Kind::Row)
            claims.push_back({item->PreferredWidth(), placement.maximum.width, placement.stretch});
        else
            widths.push_back(Fills(*item) ? placement.LimitWidth(width) : item->PreferredWidth());
    }
    return m_kind == Kind::Row ? Share(claims, width - TotalSpacing(items)) : widths;
}

std::vector<int> Box::ItemHeights(const Items& items, const std::vector<int>& widths,
                                  int height) const
{
    std::vector<Claim> claims;
    std::vector<int> heights;
    for (size_t i = 0; i < items.size(); ++i) {
        const Placement& placement = items[i]->GetPlacement();
        // The counterpart of ItemWidths: here it is the column that shares its room out.
        if (m_kind == Kind::Column)
            claims.push_back({items[i]->PreferredHeight(widths[i]), placement.maximum.height,
                              placement.stretch});
        else
            heights.push_back(Fills(*items[i]) ? placement.LimitHeight(height)
                                               : items[i]->PreferredHeight(widths[i]));
    }
    return m_kind == Kind::Column ? Share(claims, height - TotalSpacing(items)) : heights;
}

std::vector<int> Box::LineUp(const Items& items, const std::vector<int>& lengths, int room) const
{
    std::vector<int> offsets;
    // Room 100, lengths 20 and 30 and spacing 10 leave 40 spare; justified to the end, the items
    // start at 40 and 70.
    int next = Offset(m_justification, room - Sum(lengths) - TotalSpacing(items));
    for (const int length : lengths) {
        offsets.push_back(next);
        next += length + m_spacing;
    }
    return offsets;
}

} // namespace TesselLib
