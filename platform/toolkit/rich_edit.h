// A scrolling box of formatted text. A paragraph ends with a lone carriage return, so positions
// in GetText are the positions that SetSel takes.

#pragma once

#include "platform/toolkit/element.h"

namespace TesselLib {

struct CharFormat {
    int size = 0; // in quarter points
    bool bold = false;
};

class TESSEL_API RichEdit : public BaseGUIObject {
public:
    explicit RichEdit(BaseGUIObject& parent);

    // Plain text, in the box's ordinary format whatever was applied before.
    void SetText(const std::wstring& text) override;
    std::wstring GetText() const override;
    void SetReadOnly(bool readOnly);

    void SetSel(int start, int end);
    CharFormat GetSelectionCharFormat() const;
    void SetSelectionCharFormat(const CharFormat& format);

protected:
    bool IsNative() const override { return true; }
    bool AcceptsFocus() const override { return true; }
};

} // namespace TesselLib
