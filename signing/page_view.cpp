/*
 * Wraps the host's view calls so that results come back as values rather than through out
 * parameters. Rectangles cross between page space and device space here, and the single-point
 * conversion goes through the rectangle one. Repaints take either space, each by its own route.
 */
#include "signing/page_view.h"

#include "platform/sdk/annot_handler.h"
#include "platform/sdk/pdf_page.h"
#include "platform/sdk/region.h"
#include "signing/placing_geometry.h"

RECT GetPageDeviceRect(HostPageView view)
{
    RECT device{};
    HostPageViewGetPageDeviceRect(view, &device);
    return device;
}

RECT ToDeviceRect(HostPageView view, const HostFloatRect& rect)
{
    RECT device{};
    HostPageViewPageToDeviceRect(view, &rect, &device);
    return device;
}

HostFloatRect ToPageRect(HostPageView view, const RECT& rect)
{
    HostFloatRect page;
    HostPageViewDeviceToPageRect(view, &rect, &page);
    return page;
}

HostFloatPoint ToPagePoint(HostPageView view, POINT point)
{
    // An empty rectangle at the point converts to one page position, so its left and bottom are
    // the point's coordinates.
    const HostFloatRect rect = ToPageRect(view, RectBetween(point, point));
    return {rect.left, rect.bottom};
}

int GetPageRotation(HostPageView view)
{
    const HostPdfObj rotate = HostPdfPageGetInheritedAttr(HostPageViewGetPage(view), "Rotate");
    // Integer division drops what is not a whole quarter turn: 100 becomes 90, and -90 becomes
    // 270.
    return NormalizeRotation(HostPdfObjGetInteger(rotate) / 90 * 90);
}

int GetDisplayedRotation(HostPageView view)
{
    const int quarterTurns = HostDocViewGetRotation(HostPageViewGetDocView(view));
    // Three quarter turns of the view on a page at 180 add up to 450, which becomes 90.
    return NormalizeRotation(quarterTurns * 90 + GetPageRotation(view));
}

void AddTrackingOutline(HostPageView view, const RECT& rect)
{
    HostAppAddTrackingPoint(view, {rect.left, rect.top}, kPathMoveTo, kTrackingOutline);
    for (const POINT point : {POINT{rect.right, rect.top}, POINT{rect.right, rect.bottom},
                              POINT{rect.left, rect.bottom}, POINT{rect.left, rect.top}})
        HostAppAddTrackingPoint(view, point, kPathLineTo, kTrackingOutline);
}

void InvalidateDeviceRect(HostPageView view, const RECT& rect)
{
    InvalidateRect(HostPageViewGetWindow(view), &rect, TRUE);
}

void InvalidatePageRect(HostPageView view, const HostFloatRect& rect)
{
    const HostRegionGuard region(HostRegionNew());
    HostRegionAddRect(region.get(), rect);
    HostPageViewInvalidateRegion(view, region.get());
}
