// How a document is shown. It has one document view, which has a page view for each of its editor
// pages, in view or not. All belong to the host and end with the document.
//
// Device coordinates are client pixels of the view's window, which is never mirrored. Page
// coordinates are the PDF's own, before /Rotate. Rectangles come back normalised. [UI thread]

#pragma once

#include "platform/sdk/document.h"
#include "platform/sdk/pdf_page.h"
#include "platform/sdk/region.h"

HOST_HANDLE(HostPageView);
HOST_HANDLE(HostViewPage);

HOST_OPERATION(Doc, 20, int, HostDocHasView, (HostDoc doc));
HOST_OPERATION(Doc, 21, HostDocView, HostDocGetCurrentDocView, (HostDoc doc));
// Null past the last page.
HOST_OPERATION(Doc, 22, HostViewPage, HostDocGetPage, (HostDoc doc, int index));
HOST_OPERATION(Doc, 23, HostDoc, HostDocFromPage, (HostViewPage page));

HOST_FAMILY(DocView, 27);
HOST_OPERATION(DocView, 0, HostDoc, HostDocViewGetDocument, (HostDocView view));
// Quarter turns clockwise, 0 to 3, on top of each page's /Rotate.
HOST_OPERATION(DocView, 1, int, HostDocViewGetRotation, (HostDocView view));
HOST_OPERATION(DocView, 2, int, HostDocViewCountPageViews, (HostDocView view));
HOST_OPERATION(DocView, 3, HostPageView, HostDocViewGetPageView, (HostDocView view, int index));

HOST_FAMILY(PageView, 28);
HOST_OPERATION(PageView, 0, HostDoc, HostPageViewGetDocument, (HostPageView view));
HOST_OPERATION(PageView, 1, HostDocView, HostPageViewGetDocView, (HostPageView view));
HOST_OPERATION(PageView, 2, HostViewPage, HostPageViewGetViewPage, (HostPageView view));
HOST_OPERATION(PageView, 3, HostPdfPage, HostPageViewGetPage, (HostPageView view));
HOST_OPERATION(PageView, 4, int, HostPageViewGetPageIndex, (HostPageView view));
HOST_OPERATION(PageView, 5, HWND, HostPageViewGetWindow, (HostPageView view));
HOST_OPERATION(PageView, 6, void, HostPageViewGetPageDeviceRect, (HostPageView view, RECT* device));
HOST_OPERATION(PageView, 7, void, HostPageViewPageToDeviceRect,
               (HostPageView view, const HostFloatRect* page, RECT* device));
HOST_OPERATION(PageView, 8, void, HostPageViewDeviceToPageRect,
               (HostPageView view, const RECT* device, HostFloatRect* page));
HOST_OPERATION(PageView, 9, void, HostPageViewPageToDevicePoint,
               (HostPageView view, const HostFloatPoint* page, POINT* device));
// Repaints those parts of the page; the region is in page coordinates and stays the caller's.
HOST_OPERATION(PageView, 10, void, HostPageViewInvalidateRegion,
               (HostPageView view, HostRegion region));

HOST_FAMILY(ViewPage, 29);
HOST_OPERATION(ViewPage, 0, HostDoc, HostViewPageGetDoc, (HostViewPage page));
// `viewIndex` counts the document's views, so only 0 finds one.
HOST_OPERATION(ViewPage, 1, HostPageView, HostViewPageGetPageView,
               (HostViewPage page, int viewIndex));
