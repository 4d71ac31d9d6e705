/*
 * Puts push buttons and check boxes on native owner-drawn button windows. A native click arrives
 * in OnCommand and runs through Click to the virtual OnClicked, which emits the signals. A native
 * draw request only invalidates the element; the picture itself is made in Paint. Colours are
 * worked out from the current state while painting, so the setters just store values and
 * invalidate. Changes that alter the measured size ask for a new layout as well.
 */
#include "platform/toolkit/button.h"

#include <commctrl.h>

#include "platform/toolkit/internal/canvas.h"
#include "platform/toolkit/internal/image.h"
#include "platform/toolkit/internal/style.h"

namespace TesselLib {
namespace {

constexpr int kFramedPadding = 16;
constexpr int kFlatPadding = 8;
constexpr int kTextMargin = 4;
constexpr int kNarrowestFramedButton = 88;
constexpr int kFocusRingInset = 3;

// How far a state moves the normal colour towards the text's, or the window's.
constexpr double kHoverShade = 0.06;
constexpr double kPressedShade = 0.14;
constexpr double kDisabledFade = 0.6;

constexpr int kBoxSize = 16;
constexpr int kBoxRadius = 3;
constexpr int kBoxGap = 8;
constexpr int kCheckBoxMargin = 3;

} // namespace

AbstractButton::AbstractButton(BaseGUIObject& parent)
{
    CreateChildWindow(parent, WC_BUTTONW, BS_OWNERDRAW);
}

void AbstractButton::Click()
{
    if (IsVisible() && IsEnabled())
        OnClicked();
}

void AbstractButton::SetFocusRectVisible(bool visible)
{
    m_focusRectVisible = visible;
    Invalidate();
}

bool AbstractButton::IsPressed() const
{
    // The native button knows whether the mouse or the space bar holds it down, so no copy of that
    // state is kept here that could go stale.
    return SendMessageW(GetPlatformWindow(), BM_GETSTATE, 0, 0) & BST_PUSHED;
}

void AbstractButton::OnCommand(int code)
{
    if (code == BN_CLICKED)
        Click();
}

// The window's way of saying that its state has changed.
void AbstractButton::OnDrawItem(const DRAWITEMSTRUCT&)
{
    Invalidate();
}

Button::Button(BaseGUIObject& parent)
    : AbstractButton(parent), m_cornerRadius(Scaled(kCornerRadius))
{
    // ContentHeight reads this maximum back, so lowering it also lowers the height the button asks
    // for, down to its text plus margins.
    GetPlacement().maximum.height = Scaled(kControlHeight);
}

void Button::SetButtonStyle(ButtonStyle style)
{
    // The exchange yields the old style. Only a real change costs a layout, which is needed
    // because ContentWidth pads flat and framed buttons differently.
    if (std::exchange(m_style, style) != style)
        InvalidateLayout();
    Invalidate();
}

void Button::SetRoundedButtonCornerRadius(int radius)
{
    // Taken in device pixels as given, unlike the constructor's default, which is scaled. Paint
    // ignores it for the Standard style.
    m_cornerRadius = radius;
    Invalidate();
}

void Button::SetTextColor(RGBColor normal, RGBColor disabled)
{
    BaseGUIObject::SetTextColor(normal);
    m_disabledTextColor = disabled;
    Invalidate();
}

void Button::SetBackgroundColor(RGBColor normal, RGBColor hover, RGBColor disabled,
                                RGBColor pressed, RGBColor focused)
{
    m_fill = {normal, hover, disabled, pressed, focused};
    Invalidate();
}

void Button::SetBorderColor(RGBColor normal, RGBColor hover, RGBColor disabled)
{
    m_border = {normal, hover, disabled};
    Invalidate();
}

bool Button::SetImage(const void* png, std::size_t size)
{
    // Decoded into a local first, so that a failure leaves the earlier picture in place.
    auto image = Image::Decode(png, size);
    if (!image)
        return false;
    m_image = std::move(image);
    InvalidateLayout();
    Invalidate();
    return true;
}

int Button::ContentWidth() const
{
    if (m_image)
        return m_image->GetSize().width;
    const int textWidth = MeasureText(GetText(), GetFontHandle()).width;
    if (m_style == ButtonStyle::Flat)
        return textWidth + 2 * Scaled(kFlatPadding);
    // At 100 % scaling, a text 40 wide needs 40 + 32 = 72 and gets the usual 88. With a maximum of
    // 80 it gets 80, and with a maximum of 60 it still gets 72, as the text always wins. A text 70
    // wide gets 102.
    const int usual = std::min(Scaled(kNarrowestFramedButton), GetPlacement().maximum.width);
    return std::max(textWidth + 2 * Scaled(kFramedPadding), usual);
}

int Button::ContentHeight(int) const
{
    if (m_image)
        return m_image->GetSize().height;
    const int usual = std::min(Scaled(kControlHeight), GetPlacement().maximum.height);
    return std::max(MeasureText(GetText(), GetFontHandle()).height + 2 * Scaled(kTextMargin),
                    usual);
}

// The main button stands out, unless its owner has chosen its colours.
bool Button::UsesAccent() const
{
    return m_role == StandardButton::Ok && m_style != ButtonStyle::Flat &&
           m_fill.normal == kNoColor;
}

// The first state that applies decides: disabled, pressed, hovered, focused. A colour set for that
// state is used even when translucent, since Or replaces only fully transparent ones; otherwise a
// shade of the normal colour is mixed.
RGBColor Button::FillColor() const
{
    const Palette& palette = GetPalette();
    const RGBColor normal = m_fill.normal.Or(UsesAccent() ? palette.accent : GetBackgroundColor());
    if (!IsEnabled())
        return m_fill.disabled.Or(Mix(normal, GetBackgroundColor(), kDisabledFade));
    if (IsPressed())
        return m_fill.pressed.Or(Mix(normal, palette.text, kPressedShade));
    if (IsHovered())
        return m_fill.hover.Or(Mix(normal, palette.text, kHoverShade));
    return HasFocus() ? m_fill.focused.Or(normal) : normal;
}

RGBColor Button::BorderColor() const
{
    // Tested before the border colours are looked at, so those have no effect on a flat or
    // accented button.
    if (m_style == ButtonStyle::Flat || UsesAccent())
        return kNoColor;
    if (!IsEnabled())
        return m_border.disabled.Or(GetPalette().disabledBorder);
    return IsHovered() ? m_border.hover.Or(GetPalette().accent)
                       : m_border.normal.Or(GetPalette().border);
}

RGBColor Button::CaptionColor() const
{
    // Comes before the enabled test: an accented button keeps this caption colour when disabled,
    // whatever SetTextColor was given.
    if (UsesAccent())
        return GetPalette().accentText;
    return IsEnabled() ? GetTextColor() : m_disabledTextColor.Or(GetTextColor());
}

void Button::Paint(Canvas& canvas)
{
    const Rect bounds = canvas.GetBounds();
    const int radius = m_style == ButtonStyle::Standard ? Scaled(kCornerRadius) : m_cornerRadius;
    canvas.FillRoundedRect(bounds, radius, FillColor());
    // Laid over itself, a translucent colour would show as a darker rim.
    if (BorderColor() != FillColor())
        canvas.FrameRoundedRect(bounds, radius, Scaled(1), BorderColor());

    const UINT reading = IsMirrored() ? DT_RTLREADING : 0;
    if (m_image)
        m_image->Draw(canvas.GetDC(), bounds);
    else
        canvas.WriteText(GetText(), bounds, GetFontHandle(), CaptionColor(),
                         DT_CENTER | DT_VCENTER | DT_SINGLELINE | reading);

    if (DrawsFocusRing()) {
        // Around a picture the ring follows the edge. Inside a frame it is inset by 3 at 100 %
        // scaling, and its radius shrinks by 3 / 2 = 1 to stay roughly parallel to the outer
        // corner, but not below 0.
        const int inset = m_image ? 0 : Scaled(kFocusRingInset);
        canvas.FrameRoundedRect(bounds.Deflated(inset, inset), std::max(radius - inset / 2, 0),
                                Scaled(1), CaptionColor());
    }
}

CheckBox::CheckBox(BaseGUIObject& parent) : AbstractButton(parent) {}

void CheckBox::SetChecked(bool checked)
{
    m_checked = checked;
    Invalidate();
}

void CheckBox::OnClicked()
{
    // Changed before the signals go out, so that a handler calling IsChecked sees the new state.
    SetChecked(!m_checked);
    StateChanged.Emit(m_checked ? kChecked : kUnchecked);
    Clicked.Emit();
}

int CheckBox::ContentWidth() const
{
    // Box, gap and a trailing margin make 27 at 100 % scaling, so a text 50 wide gives 77. Paint
    // relies on this sum to place the caption.
    return Scaled(kBoxSize + kBoxGap + kCheckBoxMargin) +
           MeasureText(GetText(), GetFontHandle()).width;
}

int CheckBox::ContentHeight(int) const
{
    return std::max(Scaled(kBoxSize), MeasureText(GetText(), GetFontHandle()).height) +
           2 * Scaled(kCheckBoxMargin);
}

void CheckBox::Paint(Canvas& canvas)
{
    const int height = canvas.GetBounds().Height();
    const int side = Scaled(kBoxSize);
    const int top = (height - side) / 2;
    PaintBox(canvas, ClientToPaint({0, top, side, top + side}));

    const int margin = Scaled(kCheckBoxMargin);
    // For that width of 77 the caption runs from 21 to 77. Deflated by 3 it leaves 24 to 74,
    // exactly the 50 of the text, and the focus frame keeps a margin of 3 on both sides.
    const Rect caption =
        ClientToPaint({Scaled(kBoxSize + kBoxGap) - margin, 0, ContentWidth(), height});
    canvas.WriteText(GetText(), caption.Deflated(margin, 0), GetFontHandle(), GetTextColor(),
                     DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | LeadingEdgeFormat(IsMirrored()));
    if (DrawsFocusRing())
        canvas.FrameRoundedRect(caption, Scaled(kBoxRadius), Scaled(1), GetPalette().accent);
}

void CheckBox::PaintBox(Canvas& canvas, const Rect& box) const
{
    const Palette& palette = GetPalette();
    const int radius = Scaled(kBoxRadius);
    if (!m_checked) {
        const RGBColor enabledBorder =
            IsHovered() ? palette.accent : Mix(palette.border, palette.text, kPressedShade);
        canvas.FillRoundedRect(box, radius, IsEnabled() ? palette.field : palette.disabledField);
        canvas.FrameRoundedRect(box, radius, Scaled(1),
                                IsEnabled() ? enabledBorder : palette.disabledBorder);
        return;
    }
    // Tick points are offsets on the 16-unit box, scaled with it. A change of kBoxSize needs new
    // points here.
    const auto at = [&](int x, int y) { return Point{box.left + Scaled(x), box.top + Scaled(y)}; };
    const Point tick[] = {at(4, 8), at(7, 11), at(12, 5)};
    canvas.FillRoundedRect(box, radius, IsEnabled() ? palette.accent : palette.disabledText);
    canvas.StrokePolyline(tick, Scaled(2), palette.accentText);
}

} // namespace TesselLib
