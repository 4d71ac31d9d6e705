// The ribbon at the top of a frame. While it has the keyboard focus it shows key tips, or steers
// the drop-down of a gallery. [UI thread]

#pragma once

#include "platform/editor/ribbon/drop_down.h"

namespace editor {

class RibbonWindow : public PartsWindow, private Ribbon::Display {
public:
    RibbonWindow(HWND frame, std::function<void()> onCategoryChanged);

    RibbonLayout Layout() const override;
    // Null unless one is open.
    DropDown* OpenDropDown() const;
    // Shows the key tips, or takes them away again.
    void ToggleKeyTips();

    Ribbon ribbon{*this};

private:
    enum class KeyTips { None, Categories, Elements };

    void OnRibbonChanged() override;
    void OnCategoryChanged() override;
    RECT PlaceInFrame(const RibbonElement& element) const override;

    void Paint(const Canvas& canvas) const override;
    void OnClick(const RibbonPart& part) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    void ShowDropDown(RibbonElement& element);
    void Scroll(int direction);

    // Empty for a part that has none at present.
    std::wstring KeyTipOf(const RibbonPart& part) const;
    void OnKey(wchar_t key);
    void GiveFocusBack();

    std::function<void()> m_onCategoryChanged;
    std::shared_ptr<DropDown> m_dropDown;
    int m_scroll = 0;
    KeyTips m_keyTips = KeyTips::None;
    std::wstring m_typed;
};

} // namespace editor
