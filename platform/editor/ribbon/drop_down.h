// A gallery's drop-down: all its rows, and its entries below them. It shows when it is made, and
// hides after a choice or a click anywhere else. [UI thread]

#pragma once

#include "platform/editor/ribbon/parts_window.h"

namespace editor {

class DropDown : public PartsWindow {
public:
    // `box` is the gallery's place in the ribbon's window.
    DropDown(RibbonElement& element, HWND ribbonWindow, RECT box);

    RibbonLayout Layout() const override;
    void Hide();

private:
    void Paint(const Canvas& canvas) const override;
    void OnClick(const RibbonPart& part) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    RibbonElement& m_element;
    const int m_rowCount;
    int m_firstRow = 0;
};

} // namespace editor
