#include "platform/toolkit/list_box.h"

#include <commctrl.h>

namespace TesselLib {

ListBox::ListBox(BaseGUIObject& parent)
{
    CreateChildWindow(parent, WC_LISTVIEWW,
                      LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER |
                          WS_BORDER);
}

void ListBox::SetFullRowSelect(bool fullRow)
{
    ListView_SetExtendedListViewStyleEx(GetPlatformWindow(), LVS_EX_FULLROWSELECT,
                                        fullRow ? LVS_EX_FULLROWSELECT : 0);
}

void ListBox::SetColumnsCount(int count)
{
    LVCOLUMNW column{};
    while (m_columns < count)
        ListView_InsertColumn(GetPlatformWindow(), m_columns++, &column);
    while (m_columns > count)
        ListView_DeleteColumn(GetPlatformWindow(), --m_columns);
    InvalidateLayout();
}

void ListBox::SetColumnName(int column, const std::wstring& name)
{
    LVCOLUMNW header{};
    header.mask = LVCF_TEXT;
    header.pszText = const_cast<wchar_t*>(name.c_str());
    ListView_SetColumn(GetPlatformWindow(), column, &header);
}

int ListBox::AddRow(const std::vector<std::wstring>& cells)
{
    LVITEMW row{};
    row.iItem = GetRowCount();
    ListView_InsertItem(GetPlatformWindow(), &row);
    int column = 0;
    for (std::wstring& cell : m_rows.emplace_back(cells)) {
        ListView_SetItemText(GetPlatformWindow(), row.iItem, column, cell.data());
        ++column;
    }
    InvalidateLayout(); // a scroll bar may take some of the columns' width
    return row.iItem;
}

int ListBox::GetRowCount() const
{
    return static_cast<int>(m_rows.size());
}

std::wstring ListBox::GetCellText(int row, int column) const
{
    const bool exists =
        row >= 0 && row < GetRowCount() && column >= 0 && column < std::ssize(m_rows[row]);
    return exists ? m_rows[row][column] : std::wstring();
}

void ListBox::SelectRow(int row)
{
    ListView_SetItemState(GetPlatformWindow(), row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    if (GetClientRect().Height() > 0)
        ListView_EnsureVisible(GetPlatformWindow(), row, FALSE);
}

int ListBox::GetSelectedRow() const
{
    return ListView_GetNextItem(GetPlatformWindow(), -1, LVNI_SELECTED);
}

void ListBox::Place(const Rect& rect)
{
    BaseGUIObject::Place(rect);
    const int width = GetClientRect().Width();
    for (int column = 0; column < m_columns; ++column)
        ListView_SetColumnWidth(GetPlatformWindow(), column, width / m_columns);
}

void ListBox::OnNotify(const NMHDR& header)
{
    if (header.code != LVN_ITEMCHANGED)
        return;
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if ((change.uNewState ^ change.uOldState) & LVIS_SELECTED)
        SelectionChanged.Emit((change.uNewState & LVIS_SELECTED) ? change.iItem : -1);
}

} // namespace TesselLib
