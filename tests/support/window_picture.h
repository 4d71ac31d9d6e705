// What a window shows, as pixels.

#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test {

struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels; // row by row, as on the screen

    COLORREF At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
    // The pixels that differ from `color` by at most `tolerance` in each channel.
    int Count(COLORREF color, int tolerance = 0) const;

    bool operator==(const WindowPicture&) const = default;
};

// The whole of a visible window, with its frame and its children.
WindowPicture CaptureWindow(HWND window);

// Writes build/screenshots/NAME-DPI.png.
void SaveScreenshot(HWND window, const std::wstring& name);

} // namespace test
