// What a ribbon gallery holds. The groups' items are shown one after the other, and an item's
// position is its place in that sequence. [UI thread]

#pragma once

#include "platform/editor/graphics/bitmap.h"
#include "platform/sdk/gallery.h"

#include <optional>
#include <string>
#include <vector>

namespace editor {
class Gallery;
}
HOST_HANDLE_OBJECT(HostGallery, editor::Gallery);

namespace editor {

struct GalleryItem {
    std::string group;
    std::wstring title;
    std::wstring tip;
    Bitmap picture;
    void* data = nullptr;
    bool selected = false;
};

// For 96 DPI.
struct GalleryLayout {
    int columns = 1;
    SIZE itemSize{48, 48};
    RECT margins{};
    bool hasDropDown = false;
};

class Gallery {
public:
    explicit Gallery(std::function<void()> onChanged) : m_onChanged(std::move(onChanged)) {}

    HostGallery Handle() const { return m_loan.get(); }

    const std::vector<GalleryItem>& Items() const { return m_items; }
    // Null for a missing item.
    GalleryItem* Find(const std::string& group, int index);
    int Count(const std::string& group) const;
    // After the last item of its group.
    void Add(GalleryItem item);
    // Removes the group's items from that index on.
    void Truncate(const std::string& group, int index);

    // Null clears the selection. The item's row comes into view.
    void Select(const GalleryItem* item);
    const GalleryItem* Selected() const;
    int IndexInGroup(const GalleryItem& item) const;

    const GalleryLayout& Layout() const { return m_layout; }
    void ApplyLayout();
    GalleryLayout pendingLayout;

    // The ribbon shows one row.
    int RowCount() const;
    int ShownRow() const { return std::min(m_shownRow, std::max(RowCount() - 1, 0)); }
    void ShowRow(int row);

private:
    int PositionOf(const GalleryItem& item) const
    {
        return static_cast<int>(&item - m_items.data());
    }

    std::function<void()> m_onChanged;
    std::vector<GalleryItem> m_items;
    GalleryLayout m_layout;
    int m_shownRow = 0;
    Loan<HostGallery> m_loan{*this};
};

} // namespace editor
