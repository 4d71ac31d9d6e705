// Colours and fonts as the controls take them.

#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace TesselLib {

// Red in bits 0-7, green in 8-15, blue in 16-23 and 255 minus alpha in 24-31, so that every
// COLORREF is an opaque colour.
struct RGBColor {
    std::uint32_t value = 0;

    constexpr RGBColor() = default;
    constexpr RGBColor(std::uint32_t encoded) : value(encoded) {}

    constexpr COLORREF ToColorRef() const { return value & 0xFFFFFF; }
    constexpr int Alpha() const { return 255 - static_cast<int>(value >> 24); }

    // This colour, or `fallback` when it is fully transparent.
    constexpr RGBColor Or(RGBColor fallback) const { return Alpha() == 0 ? fallback : *this; }

    bool operator==(const RGBColor&) const = default;
};

using SkinManagerColor = RGBColor;

// Given to a control, it leaves the choice of that colour to the control.
inline constexpr RGBColor kNoColor{0xFFFFFFFF};

// A flag is on when it is positive; 0 and -1 both mean off.
struct FontData {
    std::wstring faceName;
    double size = 0; // height of the em, in device pixels
    int bold = -1;
    int italic = -1;
    int underline = -1;
    int strikeOut = -1;
};

} // namespace TesselLib
