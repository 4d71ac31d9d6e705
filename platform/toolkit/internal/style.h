// The toolkit's own look: measures, colours, the default font and the system's themed controls.

#pragma once

#include <memory>

#include "platform/toolkit/appearance.h"
#include "platform/toolkit/environment.h"

namespace TesselLib {

// Measures at 96 DPI.
inline constexpr int kControlHeight = 32;
inline constexpr int kCornerRadius = 4;
inline constexpr int kFieldPadding = 8;
inline constexpr int kFieldWidth = 120;

// A measure at 96 DPI, in the screen's pixels.
int Scaled(int measure);
int GetScreenDpi();

struct Palette {
    RGBColor window;
    RGBColor text;
    RGBColor disabledText;
    RGBColor field;
    RGBColor disabledField;
    RGBColor border;
    RGBColor disabledBorder;
    RGBColor accent;
    RGBColor accentText;
    RGBColor selection;
    RGBColor selectionText;
};

const Palette& PaletteOf(SkinMode mode);

// `from` moved by `share` (0 to 1) of the way to `to`; opaque.
RGBColor Mix(RGBColor from, RGBColor to, double share);

FontData GetDefaultFont();
std::shared_ptr<HFONT__> MakeFont(const FontData& font);

// Windows created while this lives get the themed controls, whatever the program's manifest says.
class ThemedControlsScope {
public:
    ThemedControlsScope();
    ThemedControlsScope(const ThemedControlsScope&) = delete;
    ~ThemedControlsScope();

private:
    ULONG_PTR m_cookie = 0;
    bool m_active = false;
};

} // namespace TesselLib
