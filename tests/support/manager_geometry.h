// Where the signature manager that a test has open draws its list, read off its controls.

#pragma once

#include "commands/manage_list_geometry.h"
#include "tests/support/dialog_driver.h"

#include <windows.h>

namespace test {

inline ManagerListGeometry ManagerGeometry(const ShownDialog& shown)
{
    const auto& dialog = shown.Find(L"");
    const auto bar = dialog.ScreenToClient(shown.Find(L"signatureScrollBar").GetWindowRect());
    const auto title = dialog.ScreenToClient(shown.Find(L"TitleLabel").GetWindowRect());
    const HDC screen = GetDC(nullptr);
    const float scale = static_cast<float>(GetDeviceCaps(screen, LOGPIXELSX)) / 96.0f;
    ReleaseDC(nullptr, screen);
    return {.list = {title.left, bar.top, bar.left, bar.bottom},
            .width = dialog.GetClientRect().Width(),
            .scale = scale};
}

} // namespace test
