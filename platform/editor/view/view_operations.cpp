#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/region.h"
#include "platform/editor/view/document_view.h"

namespace editor {

HOST_IMPLEMENTATION(int, HostDocHasView, (HostDoc doc))
{
    return Use(doc).View() != nullptr;
}

HOST_IMPLEMENTATION(HostDocView, HostDocGetCurrentDocView, (HostDoc doc))
{
    return Use(doc).View() ? Use(doc).View()->Handle() : nullptr;
}

HOST_IMPLEMENTATION(HostViewPage, HostDocGetPage, (HostDoc doc, int index))
{
    return Use(doc).View() ? Use(doc).View()->Page(index).ViewPageHandle() : nullptr;
}

HOST_IMPLEMENTATION(HostDoc, HostDocFromPage, (HostViewPage page))
{
    return Use(page).View().GetDocument().Handle();
}

HOST_IMPLEMENTATION(HostDoc, HostDocViewGetDocument, (HostDocView view))
{
    return Use(view).GetDocument().Handle();
}

HOST_IMPLEMENTATION(int, HostDocViewGetRotation, (HostDocView view))
{
    return Use(view).Rotation();
}

HOST_IMPLEMENTATION(int, HostDocViewCountPageViews, (HostDocView view))
{
    return Use(view).PageCount();
}

HOST_IMPLEMENTATION(HostPageView, HostDocViewGetPageView, (HostDocView view, int index))
{
    return Use(view).Page(index).Handle();
}

HOST_IMPLEMENTATION(HostDoc, HostPageViewGetDocument, (HostPageView view))
{
    return Use(view).View().GetDocument().Handle();
}

HOST_IMPLEMENTATION(HostDocView, HostPageViewGetDocView, (HostPageView view))
{
    return Use(view).View().Handle();
}

HOST_IMPLEMENTATION(HostViewPage, HostPageViewGetViewPage, (HostPageView view))
{
    return Use(view).ViewPageHandle();
}

HOST_IMPLEMENTATION(HostPdfPage, HostPageViewGetPage, (HostPageView view))
{
    return Use(view).PdfPageHandle();
}

HOST_IMPLEMENTATION_FAILING_WITH(-1, int, HostPageViewGetPageIndex, (HostPageView view))
{
    return Use(view).Index();
}

HOST_IMPLEMENTATION(HWND, HostPageViewGetWindow, (HostPageView view))
{
    return Use(view).View().Hwnd();
}

HOST_IMPLEMENTATION(void, HostPageViewGetPageDeviceRect, (HostPageView view, RECT* device))
{
    *device = Use(view).DeviceRect();
}

HOST_IMPLEMENTATION(void, HostPageViewPageToDeviceRect,
                    (HostPageView view, const HostFloatRect* page, RECT* device))
{
    *device = Use(view).ToDevice(*page);
}

HOST_IMPLEMENTATION(void, HostPageViewDeviceToPageRect,
                    (HostPageView view, const RECT* device, HostFloatRect* page))
{
    *page = Use(view).ToPage(*device);
}

HOST_IMPLEMENTATION(void, HostPageViewPageToDevicePoint,
                    (HostPageView view, const HostFloatPoint* page, POINT* device))
{
    *device = Use(view).ToDevice(*page);
}

HOST_IMPLEMENTATION(void, HostPageViewInvalidateRegion, (HostPageView view, HostRegion region))
{
    for (const HostFloatRect& rect : Use(region).rects)
        Use(view).Invalidate(rect);
}

HOST_IMPLEMENTATION(HostDoc, HostViewPageGetDoc, (HostViewPage page))
{
    return HostDocFromPage(page);
}

HOST_IMPLEMENTATION(HostPageView, HostViewPageGetPageView, (HostViewPage page, int viewIndex))
{
    return viewIndex == 0 ? Use(page).Handle() : nullptr;
}

} // namespace editor
