// Arithmetic on 0xAARRGGBB colours whose alpha is not multiplied in.

#pragma once

#include "platform/sdk/bitmap.h"

namespace editor {

constexpr int AlphaOf(HostArgb color)
{
    return static_cast<int>(color >> 24);
}

constexpr int RedOf(HostArgb color)
{
    return static_cast<uint8_t>(color >> 16);
}

constexpr int GreenOf(HostArgb color)
{
    return static_cast<uint8_t>(color >> 8);
}

constexpr int BlueOf(HostArgb color)
{
    return static_cast<uint8_t>(color);
}

constexpr HostArgb WithAlpha(HostArgb color, int alpha)
{
    return static_cast<HostArgb>(alpha) << 24 | (color & 0xFFFFFF);
}

constexpr HostArgb Argb(int alpha, int red, int green, int blue)
{
    return WithAlpha(static_cast<HostArgb>(red << 16 | green << 8 | blue), alpha);
}

constexpr HostArgb ArgbFromColorRef(int alpha, COLORREF color)
{
    return Argb(alpha, GetRValue(color), GetGValue(color), GetBValue(color));
}

constexpr int BrightnessOf(HostArgb color)
{
    return (RedOf(color) * 30 + GreenOf(color) * 59 + BlueOf(color) * 11) / 100;
}

// The opaque colour that lies `share` / 255 of the way from one colour to another.
constexpr HostArgb Mix(HostArgb from, HostArgb to, int share)
{
    const auto mix = [&](int a, int b) { return (a * (255 - share) + b * share + 127) / 255; };
    return Argb(kAlphaOpaque, mix(RedOf(from), RedOf(to)), mix(GreenOf(from), GreenOf(to)),
                mix(BlueOf(from), BlueOf(to)));
}

// What is seen when the colour lies on an opaque ground.
constexpr HostArgb LaidOn(HostArgb ground, HostArgb color)
{
    return AlphaOf(color) == kAlphaOpaque ? color : Mix(ground, color, AlphaOf(color));
}

// The form in which the engine and GDI blend.
constexpr HostArgb Premultiplied(HostArgb color)
{
    return WithAlpha(LaidOn(0, color), AlphaOf(color));
}

} // namespace editor
