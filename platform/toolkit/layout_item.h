// Anything that a row or a column arranges: an element, or another row or column.
// Widths are settled first and heights follow from them, so that text can wrap.

#pragma once

#include <algorithm>

#include "platform/toolkit/api.h"
#include "platform/toolkit/geometry.h"

namespace TesselLib {

enum class Alignment { Fill, Start, Center, End };

inline constexpr int kUnlimited = 1 << 20;

struct Placement {
    Size minimum;
    Size maximum{kUnlimited, kUnlimited};
    int stretch = 0;                       // share of the room along the row or column
    Alignment alignment = Alignment::Fill; // across the row or column
    bool keepSpace = false;                // also while hidden

    int LimitWidth(int width) const
    {
        return std::max(minimum.width, std::min(width, maximum.width));
    }
    int LimitHeight(int height) const
    {
        return std::max(minimum.height, std::min(height, maximum.height));
    }
};

class TESSEL_API LayoutItem {
public:
    LayoutItem() = default;
    LayoutItem(const LayoutItem&) = delete;
    LayoutItem& operator=(const LayoutItem&) = delete;
    virtual ~LayoutItem() = default;

    // What the item needs in order to show all of its content.
    virtual int ContentWidth() const = 0;
    virtual int ContentHeight(int width) const = 0;

    virtual bool TakesSpace() const = 0;
    virtual void Place(const Rect& rect) = 0;

    int PreferredWidth() const { return m_placement.LimitWidth(ContentWidth()); }
    int PreferredHeight(int width) const { return m_placement.LimitHeight(ContentHeight(width)); }

    Placement& GetPlacement() { return m_placement; }
    const Placement& GetPlacement() const { return m_placement; }

private:
    Placement m_placement;
};

} // namespace TesselLib
