// The host's colour picker, which a dialog opens beside one of its buttons. [UI thread]

#pragma once

#include "platform/sdk/operation.h"

#include <windows.h>

// Called with the chosen colour and the caller's data; not called when the user gives up.
using HostColorPickedProc = void (*)(COLORREF color, int reserved, void* userData);

HOST_FAMILY(ColorPicker, 181);
// Returns once the picker has closed. `point` is on the screen: the picker's top-left corner.
HOST_OPERATION(ColorPicker, 0, int, HostColorPickerShow,
               (COLORREF current, COLORREF initial, int reserved, HostColorPickedProc picked,
                void* userData, HWND parent, POINT point));
HOST_OPERATION(ColorPicker, 1, int, HostColorPickerIsOpen, ());
HOST_OPERATION(ColorPicker, 2, void, HostColorPickerClose, ());
