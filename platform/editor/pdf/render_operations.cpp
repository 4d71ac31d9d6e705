// The host operations that draw a page for a plug-in.

#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/device.h"
#include "platform/editor/pdf/held.h"
#include "platform/editor/pdf/render.h"
#include "platform/editor/pdf/values.h"
#include "platform/sdk/pdf_render.h"

#include <algorithm>

namespace editor {

struct OcContext {
    // Points to a constant string, so nothing has to be freed.
    const char* usage;
};

struct RenderOptions {
    // Null until HostRenderOptionsSetOCContext sets it, which leaves optional content unfiltered.
    const char* usage = nullptr;
};

struct RenderContext {
    // Drawn in the order in which they were added.
    std::vector<std::pair<HostPdfPage, HostMatrix>> pages;
};

// The annotations that a page had when the list was made.
struct AnnotList {
    std::vector<PdfObjRef> annotations;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostOcContext, editor::OcContext);
HOST_HANDLE_OBJECT(HostRenderOptions, editor::RenderOptions);
HOST_HANDLE_OBJECT(HostRenderContext, editor::RenderContext);
HOST_HANDLE_OBJECT(HostAnnotList, editor::AnnotList);

using namespace editor;

namespace {

// The setters below store nothing. They report whether the requested value is the one the drawing
// already uses, so a plug-in that asks for another gets false.
bool Offers(HostRenderOptions options, bool offered)
{
    Use(options);
    return offered;
}

} // namespace

// Only the view usage is supported; any other gives a null handle.
HOST_IMPLEMENTATION(HostOcContext, HostOcContextNew, (HostPdfDoc doc, int usage))
{
    Use(doc);
    return usage == kOcUsageView ? GiveNew<HostOcContext>(kUsageView) : nullptr;
}

HOST_IMPLEMENTATION(void, HostOcContextDestroy, (HostOcContext context))
{
    Release(context);
}

HOST_IMPLEMENTATION(HostRenderOptions, HostRenderOptionsNew, ())
{
    return GiveNew<HostRenderOptions>();
}

HOST_IMPLEMENTATION(void, HostRenderOptionsDestroy, (HostRenderOptions options))
{
    Release(options);
}

// Copies the pointer to the usage string, so the context may be destroyed before the options are
// used.
HOST_IMPLEMENTATION(int, HostRenderOptionsSetOCContext,
                    (HostRenderOptions options, HostOcContext context))
{
    Use(options).usage = Use(context).usage;
    return true;
}

HOST_IMPLEMENTATION(int, HostRenderOptionsSetFlags, (HostRenderOptions options, int flags))
{
    return Offers(options, flags == kRenderFlagsNone);
}

HOST_IMPLEMENTATION(int, HostRenderOptionsSetBackColor, (HostRenderOptions options, COLORREF color))
{
    return Offers(options, color == kRenderPaperColor);
}

HOST_IMPLEMENTATION(int, HostRenderOptionsSetForeColor, (HostRenderOptions options, COLORREF color))
{
    return Offers(options, color == kRenderInkColor);
}

HOST_IMPLEMENTATION(int, HostRenderOptionsSetColorMode, (HostRenderOptions options, int mode))
{
    return Offers(options, mode == kRenderColorNormal);
}

// The page is not added here; HostRenderContextAddPage has to do that.
HOST_IMPLEMENTATION(HostRenderContext, HostRenderContextNew, (HostPdfPage page, int))
{
    Use(page);
    return GiveNew<HostRenderContext>();
}

HOST_IMPLEMENTATION(void, HostRenderContextDestroy, (HostRenderContext context))
{
    Release(context);
}

// Stores the handle and the matrix, not the page itself. The handle is resolved in
// HostRenderContextRender, so the page must still exist then.
HOST_IMPLEMENTATION(void, HostRenderContextAddPage,
                    (HostRenderContext context, HostPdfPage page, HostMatrix toDevice))
{
    Use(context).pages.emplace_back(page, toDevice);
}

HOST_IMPLEMENTATION(int, HostRenderContextRender,
                    (HostRenderContext context, HostDevice device, HostRenderOptions options,
                     void*))
{
    bool whole = true;
    // Goes on after a failed page and returns false at the end. Each page has a deadline of its
    // own, as DrawContent sets a new one. Annotations are not drawn here; HostAnnotListDisplay
    // does that.
    for (const auto& [page, toDevice] : Use(context).pages)
        whole &= DrawContent(*Held(page), Use(device), toDevice, Use(options).usage);
    return whole;
}

// Keeps a reference to each entry, which also keeps its address from being reused while the list
// exists. HostAnnotListDisplay relies on that, since it compares addresses.
HOST_IMPLEMENTATION(HostAnnotList, HostAnnotListNew, (HostPdfPage page))
{
    const Held held(page);
    pdf_obj* annotations = Call(pdf_dict_gets, held->Object(), "Annots");
    AnnotList list;
    for (int i = 0; i < Call(pdf_array_len, annotations); ++i)
        list.annotations.push_back(Keep(Call(pdf_array_get, annotations, i)));
    return GiveNew<HostAnnotList>(std::move(list));
}

HOST_IMPLEMENTATION(void, HostAnnotListDestroy, (HostAnnotList list))
{
    Release(list);
}

// Walks the page's present /Annots and draws the entries that are also in the list, in the page's
// order. An annotation removed since the list was made is therefore not drawn, nor is one added
// later. Entries match by identity, so another reference to the same object number does not count.
// Without withWidgets, form fields are left out.
HOST_IMPLEMENTATION(int, HostAnnotListDisplay,
                    (HostAnnotList list, HostPdfPage page, HostDevice device, HostMatrix toDevice,
                     int withWidgets, HostRenderOptions options))
{
    const std::vector<PdfObjRef>& listed = Use(list).annotations;
    const auto isChosen = [&](pdf_obj* annotation) {
        return std::ranges::find(listed, annotation, &PdfObjRef::get) != listed.end() &&
               (withWidgets || StringOf(Call(pdf_dict_gets, annotation, "Subtype")) != "Widget");
    };
    return DrawAnnotations(*Held(page), Use(device), toDevice, isChosen, Use(options).usage);
}
