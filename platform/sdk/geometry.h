// Page geometry as it crosses the host interface. Device points and rectangles are Windows' own
// POINT and RECT.

#pragma once

struct HostFloatPoint {
    float x = 0;
    float y = 0;

    bool operator==(const HostFloatPoint&) const = default;
};

// In the order of a PDF rectangle; y grows upwards.
struct HostFloatRect {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    bool operator==(const HostFloatRect&) const = default;
};

// Takes (x, y) to (a x + c y + e, b x + d y + f).
struct HostMatrix {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    bool operator==(const HostMatrix&) const = default;
};
