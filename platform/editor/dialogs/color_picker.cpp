#include "platform/sdk/color_picker.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/frame/app_window.h"

#include <commdlg.h>

namespace editor {
namespace {

// The system's colour dialog stands in for the host's palette: it is modal, so only one is ever
// open, and Close has nothing to end.
HWND g_openPicker = nullptr;

UINT_PTR CALLBACK PlacePicker(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* choice = reinterpret_cast<const CHOOSECOLORW*>(lParam);
        const auto* point = reinterpret_cast<const POINT*>(choice->lCustData);
        SetWindowPos(window, nullptr, point->x, point->y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        g_openPicker = window;
    }
    return 0;
}

} // namespace

HOST_IMPLEMENTATION(int, HostColorPickerShow,
                    (COLORREF current, COLORREF, int, HostColorPickedProc picked, void* userData,
                     HWND parent, POINT point))
{
    if (g_openPicker)
        return false;
    static COLORREF customColors[16] = {};
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = parent ? parent : OwnerForDialog(nullptr);
    choice.rgbResult = current & 0xFFFFFF;
    choice.lpCustColors = customColors;
    choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
    choice.lpfnHook = PlacePicker;
    choice.lCustData = reinterpret_cast<LPARAM>(&point);
    const BOOL chosen = ChooseColorW(&choice);
    g_openPicker = nullptr;
    if (chosen && picked)
        picked(choice.rgbResult, 0, userData);
    return true;
}

HOST_IMPLEMENTATION(int, HostColorPickerIsOpen, ())
{
    return g_openPicker != nullptr;
}

HOST_IMPLEMENTATION(void, HostColorPickerClose, ())
{
    if (g_openPicker)
        EndDialog(g_openPicker, IDCANCEL);
}

} // namespace editor
