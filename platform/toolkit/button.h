// Push buttons and check boxes.

#pragma once

#include <cstddef>
#include <memory>

#include "platform/toolkit/containers.h"
#include "platform/toolkit/signal.h"

namespace TesselLib {

class Image;

class TESSEL_API AbstractButton : public BaseGUIObject {
public:
    Signal<> Clicked;

    // Acts as a click by the user does; nothing while hidden or disabled.
    void Click();
    void SetFocusRectVisible(bool visible);

protected:
    explicit AbstractButton(BaseGUIObject& parent);

    virtual void OnClicked() { Clicked.Emit(); }
    bool IsPressed() const;
    bool DrawsFocusRing() const { return m_focusRectVisible && ShowsFocusRing(); }

    void OnCommand(int code) override;
    void OnDrawItem(const DRAWITEMSTRUCT& item) override;
    bool AcceptsFocus() const override { return true; }

private:
    bool m_focusRectVisible = true;
};

enum class ButtonStyle {
    Standard = 0, // a frame with the toolkit's own corners
    Rounded = 4,  // a frame with the radius of SetRoundedButtonCornerRadius
    Flat = 6,     // no frame
};

// A colour left at kNoColor is derived from the normal one, or taken from the toolkit's palette.
class TESSEL_API Button : public AbstractButton {
public:
    explicit Button(BaseGUIObject& parent);

    void SetButtonStyle(ButtonStyle style);
    void SetRoundedButtonCornerRadius(int radius);
    void SetTextColor(RGBColor normal, RGBColor disabled = kNoColor);
    void SetBackgroundColor(RGBColor normal, RGBColor hover = kNoColor,
                            RGBColor disabled = kNoColor, RGBColor pressed = kNoColor,
                            RGBColor focused = kNoColor);
    void SetBorderColor(RGBColor normal, RGBColor hover, RGBColor disabled);
    // A picture in place of the text. False, and no change, when the bytes are no image.
    bool SetImage(const void* png, std::size_t size);

    void SetRole(StandardButton role) { m_role = role; }
    StandardButton GetRole() const { return m_role; }

    int ContentWidth() const override;
    int ContentHeight(int width) const override;

protected:
    void Paint(Canvas& canvas) override;

private:
    struct StateColors {
        RGBColor normal = kNoColor;
        RGBColor hover = kNoColor;
        RGBColor disabled = kNoColor;
        RGBColor pressed = kNoColor;
        RGBColor focused = kNoColor;
    };

    bool UsesAccent() const;
    RGBColor FillColor() const;
    RGBColor BorderColor() const;
    RGBColor CaptionColor() const;

    ButtonStyle m_style = ButtonStyle::Standard;
    StandardButton m_role = StandardButton::None;
    int m_cornerRadius;
    RGBColor m_disabledTextColor = kNoColor;
    StateColors m_fill;
    StateColors m_border;
    std::shared_ptr<Image> m_image;
};

// A click changes the state, then emits StateChanged and Clicked. SetChecked emits neither.
class TESSEL_API CheckBox : public AbstractButton {
public:
    enum State : int { kUnchecked = 0, kChecked = 1 };

    Signal<int> StateChanged;

    explicit CheckBox(BaseGUIObject& parent);

    void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }

    int ContentWidth() const override;
    int ContentHeight(int width) const override;

protected:
    void OnClicked() override;
    void Paint(Canvas& canvas) override;

private:
    void PaintBox(Canvas& canvas, const Rect& box) const;

    bool m_checked = false;
};

} // namespace TesselLib
