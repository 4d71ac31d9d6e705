// The application-wide list of stored signatures, and how its indices relate to the galleries.
// The list belongs to the UI thread.
//
// Three numbers name a signature. The list index is its place in `m_items`. The gallery shows the
// default item first and the others in list order; the place there is the gallery position p. Each
// position has two cells, the gallery indices 2p (full signature) and 2p + 1 (initials).

#pragma once

#include <memory>
#include <string>
#include <vector>

struct SignatureItem;

struct SignatureList {
    // Null for an index or a position outside the list.
    SignatureItem* ItemAt(int listIndex) const
    {
        return listIndex >= 0 && listIndex < Count() ? m_items[listIndex].get() : nullptr;
    }
    SignatureItem* ItemAtPosition(int position) const;
    int Count() const { return static_cast<int>(m_items.size()); }

    // The galleries' group; empty until the ribbon is built.
    std::string m_strGroupName;
    int m_nDefaultSignIndex = 0;
    std::vector<std::unique_ptr<SignatureItem>> m_items;
};

constexpr int GalleryPositionOf(int listIndex, int defaultIndex)
{
    if (listIndex == defaultIndex)
        return 0;
    return listIndex < defaultIndex ? listIndex + 1 : listIndex;
}

constexpr int ListIndexOf(int position, int defaultIndex)
{
    if (position == 0)
        return defaultIndex;
    return position <= defaultIndex ? position - 1 : position;
}

inline SignatureItem* SignatureList::ItemAtPosition(int position) const
{
    return position < 0 ? nullptr : ItemAt(ListIndexOf(position, m_nDefaultSignIndex));
}
