// A field for one line of text.

#pragma once

#include "platform/toolkit/element.h"
#include "platform/toolkit/signal.h"

namespace TesselLib {

class TESSEL_API Edit : public BaseGUIObject {
public:
    // After typing and after SetText alike.
    Signal<const std::wstring&> TextChanged;

    explicit Edit(BaseGUIObject& parent);

    // An `end` of -1 is the end of the text.
    void SetSelection(int start, int end);
    void SelectAll() { SetSelection(0, -1); }
    void SetPasswordMode(bool password);
    // Shown in grey while the field is empty.
    void SetPlaceholder(const std::wstring& text);

    int ContentWidth() const override;
    int ContentHeight(int width) const override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int code) override;
    bool IsNative() const override { return true; }
    bool AcceptsFocus() const override { return true; }
    RGBColor GetBackgroundColor() const override;

private:
    void PaintFrame();
};

} // namespace TesselLib
