// Tools: what the mouse does on a page. [UI thread]
//
// The host has "Hand" and "Annot", which both leave annotations to their handlers; a plug-in adds
// its own. A tool is chosen for the active document. When that document closes or gives way to
// another, the tool gets ErasePreview and "Hand" takes over without OnDeactivate, so that the
// plug-in may choose its tool again when the document comes back.

#pragma once

#include "platform/sdk/preferences.h"
#include "platform/sdk/view.h"

HOST_HANDLE(HostTool);

inline constexpr char kHandToolName[] = "Hand";
inline constexpr char kAnnotToolName[] = "Annot";
// The group and the type of the tools that work on annotations.
inline constexpr char kAnnotationTools[] = "Annotation";

// The context is a back buffer in the window's client coordinates, clipped to what is repainted.
struct HostPaintContext {
    HWND window = nullptr;
    HDC dc = nullptr;
};

// The first argument of each callback is the host's own. Points are device points, `flags` are the
// MK_ bits of the mouse message, and an int result is non-zero when the event was handled.
//
// A press always follows a move to the same point. While IsDragging holds after it, the moves and
// the release come with the page view of the press, wherever the pointer is. A tremor within the
// system's drag distance is left out: the release then has the point of the press. The cursor stays
// as a handled move leaves it. Presses on the handles that the host draws around the focused
// annotation go to that annotation's handler, not to the tool.
struct SignToolCallbacks {
    HostRecordHeader<SignToolCallbacks> header;
    HostUnusedSlot slots1To3[3]{};
    // The tool is the active one already, and may choose another.
    void (*OnActivate)(void*, uint32_t persistent) = nullptr;
    // The next tool is the active one already; a choice made in here is ignored.
    void (*OnDeactivate)(void*) = nullptr;
    // An unavailable tool cannot be chosen.
    bool (*IsUnavailable)(void*) = nullptr;
    HostUnusedSlot slots7To8[2]{};
    // The pointer has left the page, or what the tool painted there is out of date.
    void (*ErasePreview)(void*, HostPageView view) = nullptr;
    // A tool that is not enabled gets no moves, but still gets presses.
    int (*IsEnabled)(void*) = nullptr;
    int (*OnLButtonDown)(void*, HostPageView view, uint32_t flags, POINT point) = nullptr;
    // Only after a handled press. It may show dialogs and close the document.
    int (*OnLButtonUp)(void*, HostPageView view, uint32_t flags, const POINT* point) = nullptr;
    HostUnusedSlot slot13{};
    int (*OnMouseMove)(void*, HostPageView view, uint32_t flags, POINT point) = nullptr;
    HostUnusedSlot slots15To17[3]{};
    // The pages have moved under the pointer. They are in their new place, so `shift` is 0.
    int (*OnMouseHover)(void*, HostPageView view, uint32_t flags, int16_t shift,
                        POINT point) = nullptr;
    // Last in every repaint of the active document. Only what was invalidated is repainted.
    int (*OnPaint)(void*, const HostPaintContext* context) = nullptr;
    int (*IsDragging)(void*) = nullptr;
    HostUnusedSlot slots21To31[11]{};
};
HOST_RECORD_SIZE(SignToolCallbacks, 256);
HOST_RECORD_SLOT(SignToolCallbacks, OnActivate, 4);
HOST_RECORD_SLOT(SignToolCallbacks, ErasePreview, 9);
HOST_RECORD_SLOT(SignToolCallbacks, OnMouseMove, 14);
HOST_RECORD_SLOT(SignToolCallbacks, OnMouseHover, 18);
HOST_RECORD_SLOT(SignToolCallbacks, IsDragging, 20);

HOST_FAMILY(Tool, 212);
// The tool belongs to the host and lasts as long as it does.
HOST_OPERATION(Tool, 0, HostTool, HostToolNew,
               (const char* name, const SignToolCallbacks* callbacks));
HOST_OPERATION(Tool, 1, void, HostToolGetName, (HostTool tool, HostByteString* name));
// The selection outlasts a change of tool only within one group.
HOST_OPERATION(Tool, 2, void, HostToolSetGroupName, (HostTool tool, const char* group));
// Annotations have their handles, keys and menus only under a tool of the type kAnnotationTools.
HOST_OPERATION(Tool, 3, void, HostToolSetTypeName, (HostTool tool, const char* type));

// Takes the place of an earlier tool of the same name.
HOST_OPERATION(App, 300, void, HostAppRegisterTool, (HostTool tool));
HOST_OPERATION(App, 301, HostTool, HostAppGetToolByName, (const char* name));
HOST_OPERATION(App, 302, HostTool, HostAppGetActiveTool, ());
// Unless `persistent`, a plug-in's tool gives way to "Hand" after one use. Choosing the active tool
// again calls nothing.
HOST_OPERATION(App, 303, int, HostAppSetActiveTool, (HostTool tool, int persistent));

// One rubber band, which the host keeps painted until it is erased or the button is released.
HOST_OPERATION(Util, 300, void, HostUtilDrawDragFeedback, (HostPageView view, RECT device));
HOST_OPERATION(Util, 301, void, HostUtilEraseDragFeedback, ());
