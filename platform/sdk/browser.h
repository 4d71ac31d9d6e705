// The host's browser pane: a web page shown for a window of the plug-in, whose messages reach the
// plug-in through a record. The host has no HTML engine of its own, so the pane opens the page in
// the user's browser and relays what the page sends. [UI thread]

#pragma once

#include "platform/sdk/operation.h"
#include "platform/sdk/record.h"
#include "platform/sdk/strings.h"

#include <windows.h>

#include <cstdint>

struct BrowserEventCallbacks {
    using Question = int (*)(void* owner);

    HostRecordHeader<BrowserEventCallbacks> header;
    // Passed back as the first argument of every slot.
    void* owner = nullptr;
    HostUnusedSlot slot2{};
    // A message of the page on one of its channels. What the slot puts in `answer`, which starts
    // empty, goes back to the page.
    void (*OnMessage)(void* owner, const wchar_t* channel, const wchar_t* name,
                      const wchar_t* argument, HostWideString answer) = nullptr;
    // Before the pane opens `url`: a slot that sets `*cancel` to 1 keeps it from opening.
    intptr_t (*OnBeforeNavigate)(void* owner, intptr_t value, const wchar_t* url,
                                 uint8_t* cancel) = nullptr;
    // The page asks for its window to be hidden.
    void (*OnHideRequest)(void* owner, intptr_t value, intptr_t detail) = nullptr;
    HostUnusedSlot slots6To8[3]{};
    Question slot9{};
    HostUnusedSlot slots10To12[3]{};
    // The pane was given a new size, in pixels; `type` is that of WM_SIZE.
    void (*OnResize)(void* owner, int type, int width, int height) = nullptr;
    HostUnusedSlot slots14To15[2]{};
    Question slot16{};
    HostUnusedSlot slots17To27[11]{};
};
HOST_RECORD_SIZE(BrowserEventCallbacks, 224);
HOST_RECORD_SLOT(BrowserEventCallbacks, owner, 1);
HOST_RECORD_SLOT(BrowserEventCallbacks, OnMessage, 3);
HOST_RECORD_SLOT(BrowserEventCallbacks, OnBeforeNavigate, 4);
HOST_RECORD_SLOT(BrowserEventCallbacks, OnHideRequest, 5);
HOST_RECORD_SLOT(BrowserEventCallbacks, slot9, 9);
HOST_RECORD_SLOT(BrowserEventCallbacks, OnResize, 13);
HOST_RECORD_SLOT(BrowserEventCallbacks, slot16, 16);

HOST_FAMILY(Browser, 267);
// Shows the page over the whole client area of `parent`, one page to a window. The record must
// outlive the pane. False when the page could not be opened.
HOST_OPERATION(Browser, 0, int, HostBrowserOpen,
               (const wchar_t* url, HWND parent, const BrowserEventCallbacks* callbacks));
// Ends the page's connection to the plug-in; nothing for a window without a pane.
HOST_OPERATION(Browser, 1, void, HostBrowserClose, (HWND parent));
HOST_OPERATION(Browser, 2, void, HostBrowserResize, (HWND parent, int width, int height));
