// A table of texts with a header, in which one row can be selected.

#pragma once

#include <vector>

#include "platform/toolkit/element.h"
#include "platform/toolkit/signal.h"

namespace TesselLib {

class TESSEL_API ListBox : public BaseGUIObject {
public:
    // The selected row, or -1; after SelectRow too.
    Signal<int> SelectionChanged;

    explicit ListBox(BaseGUIObject& parent);

    void SetFullRowSelect(bool fullRow);
    void SetColumnsCount(int count); // they share the width equally
    void SetColumnName(int column, const std::wstring& name);

    int AddRow(const std::vector<std::wstring>& cells); // returns its index
    int GetRowCount() const;
    std::wstring GetCellText(int row, int column) const;
    void SelectRow(int row); // and brings it into view
    int GetSelectedRow() const;

    void Place(const Rect& rect) override;

protected:
    void OnNotify(const NMHDR& header) override;
    bool IsNative() const override { return true; }
    bool AcceptsFocus() const override { return true; }

private:
    int m_columns = 0;
    std::vector<std::vector<std::wstring>> m_rows;
};

} // namespace TesselLib
