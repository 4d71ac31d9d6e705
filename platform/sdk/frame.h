// The host's frame windows, and the events that it reports about them. [UI thread]

#pragma once

#include "platform/sdk/app.h"
#include "platform/sdk/handshake.h"

#include <windows.h>

struct FrameEventCallbacks {
    using Callback = void (*)();

    HostRecordHeader<FrameEventCallbacks> header;
    HostUnusedSlot slots1To14[14]{};
    // Another ribbon category has come to the front.
    Callback OnCategoryChanged = nullptr;
    HostUnusedSlot slots16To24[9]{};
    HostUnusedSlot slot25{};
    Callback OnFrameMoved = nullptr;
    HostUnusedSlot slots27To29[3]{};
    // The main window was minimised, is closing, or has given way to another frame.
    Callback OnFrameLeft = nullptr;
    HostUnusedSlot slots31To38[8]{};
    Callback OnFrameResized = nullptr;
    HostUnusedSlot slots40To56[17]{};
};
HOST_RECORD_SIZE(FrameEventCallbacks, 456);
HOST_RECORD_SLOT(FrameEventCallbacks, OnCategoryChanged, 15);
HOST_RECORD_SLOT(FrameEventCallbacks, slot25, 25);
HOST_RECORD_SLOT(FrameEventCallbacks, OnFrameMoved, 26);
HOST_RECORD_SLOT(FrameEventCallbacks, OnFrameLeft, 30);
HOST_RECORD_SLOT(FrameEventCallbacks, OnFrameResized, 39);

// The window of the frame that the user works in; null without frames. [any thread]
HOST_OPERATION(App, 60, HWND, HostAppGetMainWindow, ());
// A hidden window that outlives every frame.
HOST_OPERATION(App, 61, HWND, HostAppGetAppWindow, ());
HOST_OPERATION(App, 62, int, HostAppGetFrameCount, ());
// Null past the last frame.
HOST_OPERATION(App, 63, HostFrame, HostAppGetFrame, (int index));
// No event is sent once the plug-ins begin to unload.
HOST_OPERATION(App, 64, int, HostAppRegisterFrameEvents, (const FrameEventCallbacks* callbacks));

HOST_FAMILY(Frame, 23);
HOST_OPERATION(Frame, 0, HWND, HostFrameGetWindow, (HostFrame frame));

// What a plug-in hands over with a child window of its own: the object that fills the window, and
// the callback that the host calls with it once the window has been destroyed.
struct ChildWindowDesc {
    using ReleaseCallback = int (*)(void* owner);

    uint32_t size = sizeof(ChildWindowDesc);
    void* owner = nullptr;
    ReleaseCallback release = nullptr;
};
static_assert(sizeof(ChildWindowDesc) == 24);

// Opens an empty child window as a new tab of the active frame, titled `title` (borrowed), and with
// `activate` brings it to the front. The plug-in may subclass the window. Null without a frame.
// When the user closes the tab, or the editor its frames before the plug-ins unload, the host
// destroys the window and then calls the release callback. [UI thread]
HOST_OPERATION(App, 90, HWND, HostAppCreateChildWindow,
               (HostWideString title, int activate, const ChildWindowDesc* desc));
