/*
 * Keeps the items of all groups in one vector and lets the host's functions fill, query and select
 * them through a handle. The items of a group lie next to each other: Add() keeps them so, and
 * Find(), Truncate() and IndexInGroup() count from the group's first item on that ground. Layout
 * settings gather in `pendingLayout` and take effect together in ApplyLayout(). Changes to the
 * items, the selection, the layout or the row in view are reported through `m_onChanged`. A
 * pointer to an item holds only until items are added or removed.
 */
#include "platform/editor/ribbon/gallery.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"

#include <algorithm>

namespace editor {

GalleryItem* Gallery::Find(const std::string& group, int index)
{
    // A missing group has a count of 0, so every index is refused before the search result is
    // used.
    if (index < 0 || index >= Count(group))
        return nullptr;
    return &std::ranges::find(m_items, group, &GalleryItem::group)[index];
}

int Gallery::Count(const std::string& group) const
{
    return static_cast<int>(std::ranges::count(m_items, group, &GalleryItem::group));
}

void Gallery::Add(GalleryItem item)
{
    const auto first = std::ranges::find(m_items, item.group, &GalleryItem::group);
    // With the items A A B, another A goes to position 2. A new group C is not found, so its first
    // item goes to the end, at 3. The place is worked out before the move, since it reads the
    // item's group.
    const auto place = first + Count(item.group);
    m_items.insert(place, std::move(item));
    m_onChanged();
}

void Gallery::Truncate(const std::string& group, int index)
{
    const auto first = std::ranges::find(m_items, group, &GalleryItem::group);
    const int count = Count(group);
    // An index beyond the group is cut to its count, and a missing group gives an empty range at
    // the end; nothing is erased in either case.
    m_items.erase(first + std::min(index, count), first + count);
    m_onChanged();
}

void Gallery::Select(const GalleryItem* item)
{
    // Compares addresses, so the item must be this gallery's own and not a copy. Null matches
    // none, and at most one item ends up selected.
    for (GalleryItem& each : m_items)
        each.selected = &each == item;
    // Position 7 in 3 columns is in row 2. Without an item the row stays, but ShowRow() still
    // reports the change.
    ShowRow(item ? PositionOf(*item) / m_layout.columns : m_shownRow);
}

const GalleryItem* Gallery::Selected() const
{
    const auto item = std::ranges::find(m_items, true, &GalleryItem::selected);
    return item == m_items.end() ? nullptr : &*item;
}

int Gallery::IndexInGroup(const GalleryItem& item) const
{
    // Both positions come from addresses within `m_items`, so a copy of an item won't do here
    // either.
    return PositionOf(item) -
           PositionOf(*std::ranges::find(m_items, item.group, &GalleryItem::group));
}

void Gallery::ApplyLayout()
{
    // The pending values stay as they are, so a later change of one setting keeps the others.
    m_layout = pendingLayout;
    m_onChanged();
}

int Gallery::RowCount() const
{
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and no items give 0.
    return (static_cast<int>(m_items.size()) + m_layout.columns - 1) / m_layout.columns;
}

void Gallery::ShowRow(int row)
{
    // Only the lower end is checked here. ShownRow() limits the upper end when it is read, as the
    // number of rows may change in between.
    m_shownRow = std::max(row, 0);
    m_onChanged();
}

static GalleryItem MakeItem(const char* group, const wchar_t* title, HostBitmap picture)
{
    return {group, title ? title : L"", {}, picture ? Use(picture) : Bitmap()};
}

HOST_IMPLEMENTATION(void, HostGallerySetColumns, (HostGallery gallery, int columns))
{
    // At least one column, because RowCount() and Select() divide by this number.
    Use(gallery).pendingLayout.columns = std::max(columns, 1);
}

HOST_IMPLEMENTATION(void, HostGallerySetMenuOptions, (HostGallery gallery, int hasDropDown, int))
{
    Use(gallery).pendingLayout.hasDropDown = hasDropDown;
}

HOST_IMPLEMENTATION(void, HostGallerySetItemSize, (HostGallery gallery, int width, int height))
{
    Use(gallery).pendingLayout.itemSize = {width, height};
}

HOST_IMPLEMENTATION(void, HostGallerySetMargins,
                    (HostGallery gallery, int left, int right, int top, int bottom))
{
    // The host passes left, right, top, bottom, but a RECT takes left, top, right, bottom.
    Use(gallery).pendingLayout.margins = {left, top, right, bottom};
}

HOST_IMPLEMENTATION(void, HostGalleryApplyLayout, (HostGallery gallery))
{
    Use(gallery).ApplyLayout();
}

HOST_IMPLEMENTATION(int, HostGalleryHasGroup, (HostGallery gallery, const char* group))
{
    return Use(gallery).Count(group) > 0;
}

HOST_IMPLEMENTATION(void, HostGalleryRemoveGroup, (HostGallery gallery, const char* group))
{
    Use(gallery).Truncate(group, 0);
}

HOST_IMPLEMENTATION(void, HostGallerySetGroupFlag,
                    (HostGallery gallery, const char* group, int placeholder))
{
    // A placeholder group keeps just its first item; zero changes nothing.
    if (placeholder)
        Use(gallery).Truncate(group, 1);
}

HOST_IMPLEMENTATION(int, HostGalleryGetItemCount, (HostGallery gallery, const char* group))
{
    return Use(gallery).Count(group);
}

HOST_IMPLEMENTATION(void, HostGalleryAddFirstItem,
                    (HostGallery gallery, const char* group, const wchar_t* title,
                     HostBitmap picture, int))
{
    // Replaces the whole group. Once emptied it has no place of its own, so the new item goes
    // behind all other groups.
    Use(gallery).Truncate(group, 0);
    Use(gallery).Add(MakeItem(group, title, picture));
}

HOST_IMPLEMENTATION(void, HostGalleryAddItem,
                    (HostGallery gallery, const char* group, const wchar_t* title,
                     HostBitmap picture, int))
{
    Use(gallery).Add(MakeItem(group, title, picture));
}

HOST_IMPLEMENTATION(void, HostGallerySetItemData,
                    (HostGallery gallery, const char* group, int index, void* data))
{
    if (GalleryItem* item = Use(gallery).Find(group, index))
        item->data = data;
}

HOST_IMPLEMENTATION(void*, HostGalleryGetItemData,
                    (HostGallery gallery, const char* group, int index))
{
    const GalleryItem* item = Use(gallery).Find(group, index);
    return item ? item->data : nullptr;
}

HOST_IMPLEMENTATION(void, HostGallerySetItemTip,
                    (HostGallery gallery, const char* group, int index, const wchar_t* tip))
{
    if (GalleryItem* item = Use(gallery).Find(group, index))
        item->tip = tip;
}

HOST_IMPLEMENTATION(void, HostGalleryGetSelection,
                    (HostGallery gallery, HostByteString* group, int* index))
{
    // Without a selection, both outputs keep the values that the caller gave them.
    if (const GalleryItem* item = Use(gallery).Selected()) {
        Use(*group) = item->group;
        *index = Use(gallery).IndexInGroup(*item);
    }
}

HOST_IMPLEMENTATION(void, HostGallerySelectItem,
                    (HostGallery gallery, const char* group, int index))
{
    // A group or index that doesn't exist gives null, which clears the selection.
    Use(gallery).Select(Use(gallery).Find(group, index));
}

} // namespace editor
