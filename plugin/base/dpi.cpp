/*
 * Reads the horizontal DPI from the screen's device context and scales measures by it.
 */
#include "plugin/base/dpi.h"

#include "plugin/base/scope_exit.h"

#include <windows.h>

float GetScreenDpiScale()
{
    const HDC screen = GetDC(nullptr);
    const ScopeExit release([&] { ReleaseDC(nullptr, screen); });
    return screen ? static_cast<float>(GetDeviceCaps(screen, LOGPIXELSX)) / USER_DEFAULT_SCREEN_DPI
                  : 1.0f;
}

int ScaleForDpi(float measure)
{
    // Read once, at the first call. At 144 DPI the scale is 1.5, and 15 becomes 22.
    static const float scale = GetScreenDpiScale();
    return static_cast<int>(measure * scale);
}
