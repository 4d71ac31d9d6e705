// Rows, columns and overlays: the geometry of a layout, without any window.

#pragma once

#include <memory>
#include <vector>

#include "platform/toolkit/layout_item.h"

namespace TesselLib {

// Arranges layout items and is itself a LayoutItem, so a box can sit inside another box. It refers
// to the items it was given by plain pointer and does not own them, while m_boxes holds boxes that
// live as long as this one. The public overrides answer how much room the content wants and then
// place it; the private helpers work on a list of items, with widths passed in to the height
// calculation.
class Box : public LayoutItem {
public:
    enum class Kind { Row, Column, Overlay };

    explicit Box(Kind kind) : m_kind(kind) {}

    void SetKind(Kind kind) { m_kind = kind; }
    void SetPadding(const Rect& padding) { m_padding = padding; }
    void SetSpacing(int spacing) { m_spacing = spacing; }
    // Where the items go when none of them stretches.
    void SetJustification(Alignment justification) { m_justification = justification; }

    // Only the address is stored, so the item must stay alive and at the same address for as long
    // as this box is used.
    void Add(LayoutItem& item) { m_items.push_back(&item); }
    Box& AddBox(Kind kind);

    int ContentWidth() const override;
    int ContentHeight(int width) const override;
    bool TakesSpace() const override;
    void Place(const Rect& rect) override;

private:
    using Items = std::vector<LayoutItem*>;

    Items PresentItems() const;
    int TotalSpacing(const Items& items) const;
    std::vector<int> ItemWidths(const Items& items, int width) const;
    std::vector<int> ItemHeights(const Items& items, const std::vector<int>& widths,
                                 int height) const;
    std::vector<int> LineUp(const Items& items, const std::vector<int>& lengths, int room) const;

    Kind m_kind;
    Rect m_padding;
    int m_spacing = 0;
    Alignment m_justification = Alignment::Start;
    Items m_items;
    std::vector<std::unique_ptr<Box>> m_boxes;
};

} // namespace TesselLib
