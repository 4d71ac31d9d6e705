// Where the signature manager draws its rows and where a press lands: plain arithmetic on the
// list's rectangle, in the dialog's client coordinates and device pixels.
//
// A row is 70 pixels high at 96 DPI and spans the dialog's width. Reading from the left it shows
// the mark, the full signature, the initials, and the upload, edit and delete icons; the delete
// icon stands 26 pixels from the list's right edge, at the scroll bar.

#pragma once

#include "platform/toolkit/geometry.h"

#include <algorithm>

inline constexpr int kManagerVisibleRows = 5;

enum class ManagerIcon { None, Upload, Edit, Delete };

struct ManagerListGeometry {
    TesselLib::Rect list;
    int width = 0;
    float scale = 1.0f;

    int RowHeight() const { return static_cast<int>(70 * scale); }
    int IconSize() const { return static_cast<int>(20 * scale); }
    int DeleteLeft() const { return static_cast<int>(list.right - 26 * scale - IconSize()); }
    int EditLeft() const { return static_cast<int>(DeleteLeft() - 15 * scale - IconSize()); }
    int UploadLeft() const { return static_cast<int>(EditLeft() - 15 * scale - IconSize()); }

    // Of the k-th visible row.
    TesselLib::Rect RowRect(int k) const
    {
        return {0, list.top + k * RowHeight(), width, list.top + (k + 1) * RowHeight()};
    }
    // The visible row under that height, which may lie past the last item.
    int VisibleRowAt(int y) const { return static_cast<int>((y - list.top) / (70 * scale)); }

    TesselLib::Rect IconRect(int left, const TesselLib::Rect& row) const
    {
        const int top = row.top + (row.Height() - IconSize()) / 2;
        return {left, top, left + IconSize(), top + IconSize()};
    }
    TesselLib::Rect MarkRect(const TesselLib::Rect& row) const
    {
        const int left = row.left + static_cast<int>(30 * scale);
        return {left, row.top, left + static_cast<int>(20 * scale), row.bottom};
    }
    int ImageSpan(const TesselLib::Rect& row) const
    {
        return static_cast<int>((UploadLeft() - MarkRect(row).right) - 40 * scale - 180 * scale);
    }
    TesselLib::Rect FullImageRect(const TesselLib::Rect& row) const
    {
        const int left = static_cast<int>(MarkRect(row).right + 40 * scale);
        const int top = static_cast<int>(10 * scale + row.top);
        return {left, top, left + ImageSpan(row) * 2 / 3,
                top + static_cast<int>(row.Height() - 20 * scale)};
    }
    TesselLib::Rect InitialsImageRect(const TesselLib::Rect& row) const
    {
        const TesselLib::Rect full = FullImageRect(row);
        const int left = static_cast<int>(full.right + 90 * scale);
        return {left, full.top, left + ImageSpan(row) / 3, full.bottom};
    }

    // The icon under a point of the list; the upload icon only counts in service mode.
    ManagerIcon IconAt(TesselLib::Point point, bool serviceMode) const
    {
        if (!list.Contains(point))
            return ManagerIcon::None;
        const TesselLib::Rect row = RowRect(VisibleRowAt(point.y));
        const auto hits = [&](int left) { return IconRect(left, row).Contains(point); };
        if (hits(EditLeft()))
            return ManagerIcon::Edit;
        if (hits(DeleteLeft()))
            return ManagerIcon::Delete;
        if (serviceMode && hits(UploadLeft()))
            return ManagerIcon::Upload;
        return ManagerIcon::None;
    }
};

// The first visible row that keeps `selected` in view, starting from `first`.
constexpr int FirstRowShowing(int selected, int first, int lastFirstRow)
{
    if (selected < first)
        first = selected;
    else if (selected >= first + kManagerVisibleRows)
        first = selected - kManagerVisibleRows + 1;
    return std::clamp(first, 0, std::max(lastFirstRow, 0));
}
