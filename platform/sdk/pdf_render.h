// Drawing a PDF page on a device, over what is there: no paper is painted. A page must outlive
// what was made for it. [any thread, one thread to an object]

#pragma once

#include "platform/sdk/device.h"
#include "platform/sdk/pdf_page.h"

HOST_HANDLE(HostOcContext);
HOST_HANDLE(HostRenderOptions);
HOST_HANDLE(HostRenderContext);
HOST_HANDLE(HostAnnotList);

// The only values that this host offers; it refuses any other.
inline constexpr int kOcUsageView = 0;
inline constexpr int kRenderFlagsNone = 0;
inline constexpr int kRenderColorNormal = 0;
inline constexpr COLORREF kRenderPaperColor = 0xFFFFFF;
inline constexpr COLORREF kRenderInkColor = 0;

// Decides which of a document's layers (its optional content) show.
HOST_FAMILY(OcContext, 42);
HOST_OPERATION(OcContext, 0, HostOcContext, HostOcContextNew, (HostPdfDoc doc, int usage));
HOST_OPERATION(OcContext, 1, void, HostOcContextDestroy, (HostOcContext context));

HOST_FAMILY(RenderOptions, 43);
HOST_OPERATION(RenderOptions, 0, HostRenderOptions, HostRenderOptionsNew, ());
HOST_OPERATION(RenderOptions, 1, void, HostRenderOptionsDestroy, (HostRenderOptions options));
// Without one, every layer shows.
HOST_OPERATION(RenderOptions, 2, int, HostRenderOptionsSetOCContext,
               (HostRenderOptions options, HostOcContext context));
HOST_OPERATION(RenderOptions, 3, int, HostRenderOptionsSetFlags,
               (HostRenderOptions options, int flags));
HOST_OPERATION(RenderOptions, 4, int, HostRenderOptionsSetBackColor,
               (HostRenderOptions options, COLORREF color));
HOST_OPERATION(RenderOptions, 5, int, HostRenderOptionsSetForeColor,
               (HostRenderOptions options, COLORREF color));
HOST_OPERATION(RenderOptions, 6, int, HostRenderOptionsSetColorMode,
               (HostRenderOptions options, int mode));

HOST_FAMILY(RenderContext, 44);
// Draws nothing until a page is added.
HOST_OPERATION(RenderContext, 0, HostRenderContext, HostRenderContextNew,
               (HostPdfPage page, int firstLayer));
HOST_OPERATION(RenderContext, 1, void, HostRenderContextDestroy, (HostRenderContext context));
HOST_OPERATION(RenderContext, 2, void, HostRenderContextAddPage,
               (HostRenderContext context, HostPdfPage page, HostMatrix toDevice));
// Draws the content, without annotations. 0 when only a part of it could be drawn.
HOST_OPERATION(RenderContext, 3, int, HostRenderContextRender,
               (HostRenderContext context, HostDevice device, HostRenderOptions options,
                void* reserved));

HOST_FAMILY(AnnotList, 45);
HOST_OPERATION(AnnotList, 0, HostAnnotList, HostAnnotListNew, (HostPdfPage page));
HOST_OPERATION(AnnotList, 1, void, HostAnnotListDestroy, (HostAnnotList list));
HOST_OPERATION(AnnotList, 2, int, HostAnnotListDisplay,
               (HostAnnotList list, HostPdfPage page, HostDevice device, HostMatrix toDevice,
                int withWidgets, HostRenderOptions options));

using HostOcContextGuard = HostGuard<HostOcContext, HostOcContextDestroy>;
using HostRenderOptionsGuard = HostGuard<HostRenderOptions, HostRenderOptionsDestroy>;
using HostRenderContextGuard = HostGuard<HostRenderContext, HostRenderContextDestroy>;
using HostAnnotListGuard = HostGuard<HostAnnotList, HostAnnotListDestroy>;
