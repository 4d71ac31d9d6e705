// Annotations in a shown document: reading, adding, selecting and changing them. [UI thread]
//
// Only an annotation that a handler has taken (see annot_handler.h) is counted and has handles: a
// HostAnnot for the PDF's annotation and a HostViewAnnot for the editor's. Both belong to the host
// and end when the annotation is removed, or after its document's last event. One that comes back
// through Undo has the same dictionary and new handles. Any other annotation is only drawn.

#pragma once

#include "platform/sdk/arrays.h"
#include "platform/sdk/date_time.h"
#include "platform/sdk/pdf_objects.h"
#include "platform/sdk/preferences.h"
#include "platform/sdk/view.h"

HOST_HANDLE(HostAnnot);
HOST_HANDLE(HostAnnotNotifier);
HOST_HANDLE(HostDevice);
HOST_HANDLE(HostViewAnnot);

inline constexpr int kAnnotFlagPrint = 4;
inline constexpr int kAppearanceNormal = 0;

HOST_FAMILY(Annot, 213);
// An indirect object; the handle stays valid until the document closes.
HOST_OPERATION(Annot, 0, HostPdfDict, HostAnnotGetDict, (HostAnnot annot));
// /Rect as it is now, normalised.
HOST_OPERATION(Annot, 1, HostFloatRect, HostAnnotGetRect, (HostAnnot annot));
HOST_OPERATION(Annot, 2, void, HostAnnotGetSubtype, (HostAnnot annot, HostByteString* subtype));
// Null when there is none; the host knows only kAppearanceNormal.
HOST_OPERATION(Annot, 3, HostFormXObject, HostAnnotGetAppearanceForm,
               (HostAnnot annot, HostPdfPage page, int mode));
// Has the annotation drawn again from its dictionaries.
HOST_OPERATION(Annot, 4, void, HostAnnotClearCachedAppearance, (HostAnnot annot));
// The host calls `release` when the key gets other data or the annotation's handles end.
HOST_OPERATION(Annot, 5, void, HostAnnotSetPrivateData,
               (HostAnnot annot, const void* key, void* data, void (*release)(void* data)));
HOST_OPERATION(Annot, 6, void*, HostAnnotGetPrivateData, (HostAnnot annot, const void* key));

HOST_FAMILY(ViewAnnot, 214);
// Only inside a handler's OnLoaded, which returns the result.
HOST_OPERATION(ViewAnnot, 0, HostViewAnnot, HostViewAnnotNew, (HostAnnot annot, HostViewPage page));
HOST_OPERATION(ViewAnnot, 1, HostAnnot, HostViewAnnotGetAnnot, (HostViewAnnot annot));
HOST_OPERATION(ViewAnnot, 2, HostDoc, HostViewAnnotGetDoc, (HostViewAnnot annot));
HOST_OPERATION(ViewAnnot, 4, HostViewPage, HostViewAnnotGetParentPage, (HostViewAnnot annot));
// `viewIndex` counts the document's views, so only 0 finds one.
HOST_OPERATION(ViewAnnot, 5, HostPageView, HostViewAnnotGetPageView,
               (HostViewAnnot annot, int viewIndex));
// The name of its handler.
HOST_OPERATION(ViewAnnot, 6, void, HostViewAnnotGetType,
               (HostViewAnnot annot, HostByteString* type));
HOST_OPERATION(ViewAnnot, 7, void, HostViewAnnotGetSubtype,
               (HostViewAnnot annot, HostByteString* subtype));
HOST_OPERATION(ViewAnnot, 8, int, HostViewAnnotIsSelected, (HostViewAnnot annot));
HOST_OPERATION(ViewAnnot, 9, void, HostViewAnnotSetFlags, (HostViewAnnot annot, int flags));
// Leaves `date` as it is when the annotation has none.
HOST_OPERATION(ViewAnnot, 10, void, HostViewAnnotGetModDate,
               (HostViewAnnot annot, HostDateTime date));
HOST_OPERATION(ViewAnnot, 11, void, HostViewAnnotSetModDate,
               (HostViewAnnot annot, HostDateTime date));
// After a change of its dictionary: repaints where it was and where it is.
HOST_OPERATION(ViewAnnot, 12, void, HostViewAnnotUpdate, (HostViewAnnot annot));
// `matrix` takes page space to the device's pixels.
HOST_OPERATION(ViewAnnot, 13, void, HostViewAnnotDrawAppearance,
               (HostViewAnnot annot, HostDevice device, HostMatrix matrix, int mode, int reserved));

// A new annotation without an appearance, already passed through its handler's OnLoaded; null, and
// nothing added, when no handler takes it. HostUtilAddUndoItem makes it a step of the user's.
HOST_OPERATION(Doc, 300, HostViewAnnot, HostDocAddAnnot,
               (HostDoc doc, int pageIndex, const char* subtype, HostFloatRect rect));
HOST_OPERATION(ViewPage, 10, HostViewAnnot, HostViewPageAddAnnot,
               (HostViewPage page, const char* subtype, HostFloatRect rect));

// By page, and on a page from the lowest to the topmost.
HOST_OPERATION(Doc, 301, int, HostDocCountAnnots, (HostDoc doc));
HOST_OPERATION(Doc, 302, HostViewAnnot, HostDocGetAnnot, (HostDoc doc, int index));
HOST_OPERATION(PageView, 20, int, HostPageViewCountAnnots, (HostPageView view));
HOST_OPERATION(PageView, 21, HostViewAnnot, HostPageViewGetAnnot, (HostPageView view, int index));

// Removes it for good: its handler gets OnRemoved, and Undo does not bring it back.
HOST_OPERATION(PageView, 22, int, HostPageViewDeleteAnnot,
               (HostPageView view, HostViewAnnot annot));
// No page lists these objects as annotations afterwards.
HOST_OPERATION(Doc, 303, void, HostDocNotifyAnnotsRemoved,
               (HostDoc doc, HostDWordArray objectNumbers));

// The focused annotation is always selected, so clearing the selection takes the focus away too.
HOST_OPERATION(Doc, 304, void, HostDocClearSelection, (HostDoc doc));
HOST_OPERATION(Doc, 305, void, HostDocAddToSelection, (HostDoc doc, HostViewAnnot annot));
HOST_OPERATION(Doc, 306, void, HostDocSetFocusAnnot,
               (HostDoc doc, HostViewAnnot annot, int reserved));
HOST_OPERATION(Doc, 307, HostViewAnnot, HostDocGetFocusAnnot, (HostDoc doc));
// Repaints the annotation with its frame and handles.
HOST_OPERATION(Doc, 308, void, HostDocUpdateAnnotView, (HostPageView view, HostViewAnnot annot));

// For a tool that drags an annotation itself. Both end in the handler's EndMove, and do nothing
// when the new rectangle is empty or the old one.
inline constexpr int kResizeHandleBottomRight = 6;
HOST_OPERATION(Util, 302, void, HostUtilMoveAnnot,
               (HostPageView view, HostViewAnnot annot, RECT from, RECT to));
// `corner` is the device point to which the handle goes.
HOST_OPERATION(Util, 303, void, HostUtilResizeAnnot,
               (HostPageView view, HostViewAnnot annot, int handle, HostFloatPoint press,
                HostFloatPoint corner));

// What a handler tells the host when it has changed an annotation, in this order.
inline constexpr int kAnnotChangeGeometry = 1;
HOST_FAMILY(AnnotUi, 215);
HOST_OPERATION(AnnotUi, 0, HostAnnotNotifier, HostAnnotUiGetNotifier, ());
HOST_OPERATION(AnnotUi, 1, void, HostAnnotUiNotifyChanged,
               (HostAnnotNotifier notifier, HostViewAnnot annot, int change));
// Takes the outline of the drag away.
HOST_OPERATION(AnnotUi, 2, void, HostAnnotUiEndChange, ());
// Makes the undo step. It covers each entry of the dictionary that the callback has changed, and
// the /Matrix of the appearance; a form that /AP no longer names must stay in the document.
HOST_OPERATION(App, 304, void, HostAppNotifyAnnotModified,
               (HostDoc doc, HostPageView view, HostViewAnnot annot, HostDateTime dateBefore,
                HostDateTime dateAfter, HostFloatRect rectBefore, HostFloatRect rectAfter));

HOST_OPERATION(AnnotUi, 3, void, HostAnnotUiHideTip, ());
