// Annotation handlers: a plug-in draws and edits the annotations of a subtype of its own. The host
// draws them over the picture that it keeps of the page. [UI thread]

#pragma once

#include "platform/sdk/annot.h"
#include "platform/sdk/device.h"
#include "platform/sdk/tool.h"
#include "platform/sdk/xml.h"

HOST_HANDLE(HostAnnotHandler);
HOST_HANDLE(HostAnnotHandlerInterface);

// What a drag does. Corners are those of the device rectangle.
enum HostDragKind : int {
    kDragMove = 1,
    kDragTopLeft = 3,
    kDragBottomLeft = 4,
    kDragBottomRight = 5,
    kDragTopRight = 6,
    kDragRotate = 7,
};

// What CanOperate is asked about; always for the focused annotation of the active document.
enum HostAnnotOperation : int {
    kAnnotOperationCopy = 1,
    kAnnotOperationCut = 2,
    kAnnotOperationDelete = 3,
    kAnnotOperationPaste = 4,
};

// The first argument of each callback is the host's own, and `flags` are the MK_ bits of the mouse
// message. For an empty slot the host does what the base operation does.
//
// A press on an annotation: OnSelect and OnSetFocus, unless it has the focus; OnLButtonDown;
// HitTest, unless the press is on the rotation handle. If the pointer is then dragged, either
// Moving... and MoveBy or MoveToPage, or Drag... and EndDrag. Last OnLButtonUp, also when Escape
// has cancelled the drag, which then has no end.
//
// Over a handler's own drawing of the focused annotation the host draws handles on three corners,
// all but the bottom-right one, and the rotation handle. That lies beyond /Rect, on the ray from
// its centre that points up in page space, turned counter-clockwise by /Rotate.
struct AnnotHandlerCallbacks {
    using Question = bool (*)(void*);
    using TextQuestion = void (*)(void*, HostByteString* text);
    using AnnotEvent = void (*)(void*, HostViewAnnot annot);
    using AnnotRequest = int (*)(void*, HostViewAnnot annot);
    using ViewEvent = void (*)(void*, HostPageView view, HostViewAnnot annot);
    using MouseEvent = int (*)(void*, HostPageView view, HostViewAnnot annot, uint32_t flags,
                               POINT point);

    HostRecordHeader<AnnotHandlerCallbacks> header;
    HostUnusedSlot slots1To3[3]{};
    // Whether, under the active tool, its annotations answer the mouse, and keys and menus.
    Question TakesMouse = nullptr;
    Question TakesCommands = nullptr;
    // Whether it is asked for annotations at all, and whether it takes pasted ones.
    Question CanLoad = nullptr;
    Question CanImport = nullptr;
    // The /Subtype that it handles, and its own name. Asked anew each time.
    TextQuestion GetSubtype = nullptr;
    TextQuestion GetName = nullptr;
    // Returns HostViewAnnotNew's result, or null to have the annotation only drawn. Called for
    // every page once a document has its view and is active; for a new annotation, which has none
    // of the handler's entries yet; and for one that Undo brings back, as it was removed.
    HostViewAnnot (*OnLoaded)(void*, HostAnnot annot, HostViewPage page) = nullptr;
    // The last callback of an annotation: after OnRemoved, or after its document's last event.
    AnnotRequest ReleaseAnnot = nullptr;
    // The device rectangle that Draw paints in.
    RECT (*GetViewBBox)(void*, HostPageView view, HostViewAnnot annot) = nullptr;
    HostUnusedSlot slot13{};
    // The device draws into the same context; `matrix` takes page space to device pixels.
    void (*Draw)(void*, HostPageView view, const HostPaintContext* context, HostViewAnnot annot,
                 HostDevice device, const HostMatrix* matrix) = nullptr;
    HostUnusedSlot slot15{};
    ViewEvent OnMouseEnter = nullptr;
    ViewEvent OnMouseLeave = nullptr;
    HostUnusedSlot slots18To21[4]{};
    MouseEvent OnLButtonDown = nullptr;
    MouseEvent OnLButtonUp = nullptr;
    // Comes before the OnLButtonDown of the second click.
    MouseEvent OnLButtonDblClk = nullptr;
    // The pointer is over the annotation or its bottom-right handle, and no button is down.
    MouseEvent OnMouseMove = nullptr;
    HostUnusedSlot slots26To30[5]{};
    // Undo selects anew what it has changed.
    AnnotEvent OnDeselect = nullptr;
    AnnotEvent OnSelect = nullptr;
    AnnotRequest OnSetFocus = nullptr;
    AnnotRequest OnKillFocus = nullptr;
    // A HostDragKind.
    int (*HitTest)(void*, HostPageView view, HostViewAnnot annot, POINT point) = nullptr;
    // The host draws the outline of a rotation; any other is the handler's to give.
    void (*Drag)(void*, HostPageView view, HostViewAnnot annot, int kind, POINT start,
                 POINT previous, POINT current, int flags) = nullptr;
    void (*EndDrag)(void*, HostPageView view, HostViewAnnot annot, int kind, POINT start,
                    POINT end) = nullptr;
    // After Draw, for a selected annotation: its frame and the bottom-right handle.
    void (*DrawFrame)(void*, HostPageView view, const HostPaintContext* context,
                      HostViewAnnot annot) = nullptr;
    // Gives the outline of a move. Each position is told twice, and only the second outline is
    // shown. `first` is set whenever `start` is new.
    int (*Moving)(void*, HostPageView view, HostViewAnnot annot, RECT start, RECT current,
                  int first) = nullptr;
    // The end of a tool's move or resize.
    void (*EndMove)(void*, HostPageView view, HostViewAnnot annot, RECT start, RECT end) = nullptr;
    // Also for the Undo of such a move; the host then ignores the undo step and afterwards
    // gives the dictionary exactly the entries that it had.
    void (*MoveToPage)(void*, HostPageView from, HostPageView to, HostViewAnnot annot,
                       RECT fromRect, RECT toRect, int reserved) = nullptr;
    HostUnusedSlot slot42{};
    // The end of a move within the page, by the mouse or an arrow key; the size is unchanged.
    void (*MoveBy)(void*, HostPageView view, HostViewAnnot annot, HostFloatRect rect) = nullptr;
    bool (*CanOperate)(void*, HostViewAnnot annot, int operation) = nullptr;
    // The host shows the first `count` items of the menu's first pop-up above its own, which a
    // non-zero `flag` leaves out, and destroys the menu. All three start as 0.
    void (*GetContextMenu)(void*, HostViewAnnot annot, uint32_t* count, HMENU* menu,
                           uint32_t* flag) = nullptr;
    void (*OnMenuCommand)(void*, HostViewAnnot annot, uint32_t command) = nullptr;
    HostUnusedSlot slots47To49[3]{};
    // The host takes the element over.
    HostXml (*ExportXml)(void*, HostViewAnnot annot) = nullptr;
    // Adds the annotation and its undo step. `rect` has the copied width and height in page space.
    // The host gives the new annotation the flags of the copied one.
    HostViewAnnot (*ImportXml)(void*, HostXml element, HostViewPage page,
                               HostFloatRect rect) = nullptr;
    HostUnusedSlot slot52{};
    // The heading of the tip that describes an annotation.
    void (*GetTypeName)(void*, HostWideString* name) = nullptr;
    HostUnusedSlot slots54To56[3]{};
    // It is off its page, and its handles still answer. Not sent when a document closes.
    AnnotEvent OnRemoved = nullptr;
    HostUnusedSlot slots58To69[12]{};
};
HOST_RECORD_SIZE(AnnotHandlerCallbacks, 560);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, TakesMouse, 4);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, OnLoaded, 10);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, Draw, 14);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, OnMouseEnter, 16);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, OnLButtonDown, 22);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, OnDeselect, 31);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, DrawFrame, 38);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, MoveBy, 43);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, ExportXml, 50);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, GetTypeName, 53);
HOST_RECORD_SLOT(AnnotHandlerCallbacks, OnRemoved, 57);

HOST_FAMILY(AnnotHandler, 216);
HOST_OPERATION(AnnotHandler, 0, HostAnnotHandler, HostAnnotHandlerNew,
               (const AnnotHandlerCallbacks* callbacks));
// Its annotations are only drawn from then on; no callback tells of that.
HOST_OPERATION(AnnotHandler, 1, void, HostAnnotHandlerDestroy, (HostAnnotHandler handler));
HOST_OPERATION(AnnotHandler, 2, HostAnnotHandlerInterface, HostAnnotHandlerGetInterface,
               (HostAnnotHandler handler));
HOST_OPERATION(App, 305, void, HostAppRegisterAnnotHandler, (HostAnnotHandlerInterface handler));

using HostAnnotHandlerGuard = HostGuard<HostAnnotHandler, HostAnnotHandlerDestroy>;

// When the delay ends, the host shows the tip of the annotation under the pointer.
HOST_OPERATION(AnnotHandler, 3, void, HostAnnotHandlerStartHoverTimer,
               (HostAnnotHandler handler, int milliseconds));
HOST_OPERATION(AnnotHandler, 4, void, HostAnnotHandlerStopHoverTimer, (HostAnnotHandler handler));
// Moves the annotation into the other page's /Annots and changes none of its entries but /P.
HOST_OPERATION(AnnotHandler, 5, void, HostAnnotHandlerMoveToPage,
               (HostAnnotHandler handler, HostPageView from, HostPageView to, HostViewAnnot annot,
                RECT fromRect, RECT toRect, int reserved));

// Adds to the outline of a drag, which lasts until the next Drag or Moving. `type` is kPathMoveTo
// or kPathLineTo.
inline constexpr int kTrackingOutline = 2;
HOST_OPERATION(App, 306, void, HostAppAddTrackingPoint,
               (HostPageView view, POINT point, int type, int style));

// The three parts of an annotation's XML, each the caller's. The first is the root:
//
//     <Annotation Subtype="...">
//       <Rotate Value="90"/>
//       <Rect Left="72" Bottom="72" Right="92" Top="172"/>
//       <Flags Value="4"/>
//     </Annotation>
//
// The root with its <Rotate>.
HOST_OPERATION(App, 307, HostXml, HostAppExportAnnotXml, (HostPdfDoc doc, HostViewAnnot annot));
// <Rect>, without which nothing can be pasted.
HOST_OPERATION(App, 308, HostXml, HostAppNewAnnotXmlElement, (HostPdfDoc doc, HostViewAnnot annot));
// <Flags>.
HOST_OPERATION(AnnotHandler, 6, HostXml, HostAnnotHandlerExportXml,
               (HostAnnotHandler handler, HostViewAnnot annot));

// What the host does for a slot by itself. Each takes the handler and then the slot's arguments.
HOST_FAMILY(AnnotHandlerBase, 268);
HOST_OPERATION(AnnotHandlerBase, 11, int, HostAnnotHandlerBaseReleaseAnnot,
               (HostAnnotHandler handler, HostViewAnnot annot));
HOST_OPERATION(AnnotHandlerBase, 12, RECT, HostAnnotHandlerBaseGetViewBBox,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot));
HOST_OPERATION(AnnotHandlerBase, 14, void, HostAnnotHandlerBaseDraw,
               (HostAnnotHandler handler, HostPageView view, const HostPaintContext* context,
                HostViewAnnot annot, HostDevice device, const HostMatrix* matrix));
// For OnMouseEnter and OnMouseLeave: ends the hover delay and hides the tip.
HOST_OPERATION(AnnotHandlerBase, 16, void, HostAnnotHandlerBaseSlot16,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot));
HOST_OPERATION(AnnotHandlerBase, 22, int, HostAnnotHandlerBaseLButtonDown,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot, uint32_t flags,
                POINT point));
HOST_OPERATION(AnnotHandlerBase, 23, int, HostAnnotHandlerBaseLButtonUp,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot, uint32_t flags,
                POINT point));
HOST_OPERATION(AnnotHandlerBase, 24, int, HostAnnotHandlerBaseLButtonDblClk,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot, uint32_t flags,
                POINT point));
HOST_OPERATION(AnnotHandlerBase, 25, int, HostAnnotHandlerBaseMouseMove,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot, uint32_t flags,
                POINT point));
HOST_OPERATION(AnnotHandlerBase, 31, void, HostAnnotHandlerBaseDeselect,
               (HostAnnotHandler handler, HostViewAnnot annot));
HOST_OPERATION(AnnotHandlerBase, 32, void, HostAnnotHandlerBaseSelect,
               (HostAnnotHandler handler, HostViewAnnot annot));
HOST_OPERATION(AnnotHandlerBase, 33, int, HostAnnotHandlerBaseSetFocus,
               (HostAnnotHandler handler, HostViewAnnot annot));
HOST_OPERATION(AnnotHandlerBase, 34, int, HostAnnotHandlerBaseKillFocus,
               (HostAnnotHandler handler, HostViewAnnot annot));
HOST_OPERATION(AnnotHandlerBase, 35, int, HostAnnotHandlerBaseHitTest,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot, POINT point));
// These two resize; they do not rotate.
HOST_OPERATION(AnnotHandlerBase, 36, void, HostAnnotHandlerBaseDrag,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot, int kind,
                POINT start, POINT previous, POINT current, int flags));
HOST_OPERATION(AnnotHandlerBase, 37, void, HostAnnotHandlerBaseEndDrag,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot, int kind,
                POINT start, POINT end));
// For DrawFrame.
HOST_OPERATION(AnnotHandlerBase, 38, void, HostAnnotHandlerBaseSlot38,
               (HostAnnotHandler handler, HostPageView view, const HostPaintContext* context,
                HostViewAnnot annot));
HOST_OPERATION(AnnotHandlerBase, 39, int, HostAnnotHandlerBaseMoving,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot, RECT start,
                RECT current, int first));
HOST_OPERATION(AnnotHandlerBase, 40, void, HostAnnotHandlerBaseEndMove,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot, RECT start,
                RECT end));
HOST_OPERATION(AnnotHandlerBase, 41, void, HostAnnotHandlerBaseMoveToPage,
               (HostAnnotHandler handler, HostPageView from, HostPageView to, HostViewAnnot annot,
                RECT fromRect, RECT toRect, int reserved));
HOST_OPERATION(AnnotHandlerBase, 43, void, HostAnnotHandlerBaseMoveBy,
               (HostAnnotHandler handler, HostPageView view, HostViewAnnot annot,
                HostFloatRect rect));
HOST_OPERATION(AnnotHandlerBase, 44, bool, HostAnnotHandlerBaseCanOperate,
               (HostAnnotHandler handler, HostViewAnnot annot, int operation));
// The base has no items of its own, and so no commands.
HOST_OPERATION(AnnotHandlerBase, 45, void, HostAnnotHandlerBaseContextMenu,
               (HostAnnotHandler handler, HostViewAnnot annot, uint32_t* count, HMENU* menu,
                uint32_t* flag));
HOST_OPERATION(AnnotHandlerBase, 46, void, HostAnnotHandlerBaseMenuCommand,
               (HostAnnotHandler handler, HostViewAnnot annot, uint32_t command));
HOST_OPERATION(AnnotHandlerBase, 50, HostXml, HostAnnotHandlerBaseExportXml,
               (HostAnnotHandler handler, HostViewAnnot annot));
HOST_OPERATION(AnnotHandlerBase, 51, HostViewAnnot, HostAnnotHandlerBaseImportXml,
               (HostAnnotHandler handler, HostXml element, HostViewPage page, HostFloatRect rect));
