/*
 * Copies a window's pixels into a plain vector that tests can count, compare or save as a PNG.
 * They pass from the root window's device context through a bitmap in memory, and then red and
 * blue change places to give COLORREF order. Saving takes the same capture and undoes that
 * exchange.
 */
#include "tests/support/window_picture.h"

#include <objidl.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/files.h"

namespace test {
namespace {

constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// A 32-bit DIB has blue in its lowest byte, where COLORREF has red: 0x00FF8000 becomes 0x000080FF.
// A second call restores the order.
void SwapRedAndBlue(std::vector<COLORREF>& pixels)
{
    for (COLORREF& pixel : pixels)
        pixel = RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
}

Path ScreenshotPath(const std::wstring& name)
{
    const Path folder = SourceFolder() / "build" / "screenshots";
    std::filesystem::create_directories(folder);
    return folder / (name + L'-' + std::to_wstring(GetDpiForSystem()) + L".png");
}

} // namespace

int WindowPicture::Count(COLORREF color, int tolerance) const
{
    return static_cast<int>(std::ranges::count_if(pixels, [&](COLORREF pixel) {
        return std::max({std::abs(GetRValue(pixel) - GetRValue(color)),
                         std::abs(GetGValue(pixel) - GetGValue(color)),
                         std::abs(GetBValue(pixel) - GetBValue(color))}) <= tolerance;
    }));
}

WindowPicture CaptureWindow(HWND window)
{
    const HWND root = GetAncestor(window, GA_ROOT);
    RECT area{};
    RECT rootArea{};
    GetWindowRect(window, &area);
    GetWindowRect(root, &rootArea);
    WindowPicture picture{area.right - area.left, area.bottom - area.top, {}};

    BITMAPINFO format{};
    // The negative height puts the top row first, as At() expects.
    format.bmiHeader = {
        sizeof format.bmiHeader, picture.width, -picture.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    COLORREF* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS,
                                            reinterpret_cast<void**>(&bits), nullptr, 0);
    const HDC copy = CreateCompatibleDC(nullptr);
    SelectObject(copy, bitmap);
    const HDC source = GetDCEx(root, nullptr, DCX_WINDOW | DCX_CACHE);
    // In a mirrored window x would count from the right; layout 0 keeps the offsets below counting
    // from the left.
    SetLayout(source, 0);
    BitBlt(copy, 0, 0, picture.width, picture.height, source, area.left - rootArea.left,
           area.top - rootArea.top, SRCCOPY);
    // GDI may batch the copy, so it must finish before the bits are read directly. They go with
    // the bitmap, hence the copy.
    GdiFlush();
    picture.pixels.assign(bits, bits + picture.width * picture.height);
    ReleaseDC(root, source);
    DeleteDC(copy);
    DeleteObject(bitmap);

    SwapRedAndBlue(picture.pixels);
    return picture;
}

void SaveScreenshot(HWND window, const std::wstring& name)
{
    WindowPicture picture = CaptureWindow(window);
    SwapRedAndBlue(picture.pixels);
    ULONG_PTR token = 0;
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    // The Bitmap draws on the picture's own memory, and as a temporary it is gone before GDI+
    // shuts down.
    EXPECT_EQ(Gdiplus::Ok,
              Gdiplus::Bitmap(picture.width, picture.height, picture.width * sizeof(COLORREF),
                              PixelFormat32bppRGB, reinterpret_cast<BYTE*>(picture.pixels.data()))
                  .Save(ScreenshotPath(name).c_str(), &kPngEncoder, nullptr));
    Gdiplus::GdiplusShutdown(token);
}

} // namespace test
