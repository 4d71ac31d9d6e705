// A drop-down list whose rows may each have a font of their own.

#pragma once

#include <map>

#include "platform/toolkit/element.h"
#include "platform/toolkit/signal.h"

namespace TesselLib {

class TESSEL_API ComboBox : public BaseGUIObject {
public:
    // The row's index, when the user or SelectItem chose it.
    Signal<int> SelectionChanged;

    explicit ComboBox(BaseGUIObject& parent);

    // In an editable box the user may type a row's text; any other text is taken back.
    void SetEditable(bool editable);
    // Without the focus the field just shows its text from the beginning.
    void SetEditSelection(int start, int end);
    // Backgrounds of the field, of the list, and of the row under the pointer.
    void SetSkinColors(RGBColor field, RGBColor list, RGBColor highlight);

    int AddItem(const std::wstring& text); // returns its index
    void SetItemFont(int index, const FontData& font);
    int GetItemCount() const;
    std::wstring GetItemText(int index) const;
    int GetSelectedIndex() const;              // -1 for none
    bool SelectItem(const std::wstring& text); // false when no row has the text

    int ContentWidth() const override;
    int ContentHeight(int width) const override;
    void Place(const Rect& rect) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int code) override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    void Paint(Canvas& canvas) override;
    bool IsNative() const override { return true; }
    bool AcceptsFocus() const override { return true; }
    bool WantsKey(Key key) const override;
    RGBColor GetBackgroundColor() const override;

private:
    static LRESULT CALLBACK FieldProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    void Select(int index);
    bool HasTypedText() const;
    void CommitTypedText();

    HWND m_field = nullptr;
    Rect m_placed;
    int m_selected = -1;
    std::map<int, FontData> m_itemFonts;
    RGBColor m_fieldColor = kNoColor;
    RGBColor m_listColor = kNoColor;
    RGBColor m_highlightColor = kNoColor;
};

} // namespace TesselLib
