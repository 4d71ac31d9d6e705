// The signing tool as the host sees it.

#include "plugin/app/app.h"
#include "plugin/base/document_checks.h"
#include "plugin/base/host_callback.h"
#include "plugin/entry/records.h"
#include "signing/page_view.h"
#include "signing/sign_manager.h"

namespace {

void SignToolOnActivate(void*, uint32_t)
{
    if (theApp.m_pSignMgr)
        theApp.m_pSignMgr->OnToolActivate();
}

void SignToolOnDeactivate(void*)
{
    if (theApp.m_pSignMgr)
        theApp.m_pSignMgr->OnToolDeactivate();
}

// The sense is inverted: true means that the tool cannot be used, which is so while there is no
// manager.
bool SignToolIsUnavailable(void*)
{
    return !theApp.m_pSignMgr;
}

void SignToolInvalidatePreview(void*, HostPageView view)
{
    if (theApp.m_pSignMgr)
        theApp.m_pSignMgr->WithdrawPreview(view);
}

// Only an open document that may not be annotated disables the tool. Without a manager or a
// document the answer is 1, and SignToolIsUnavailable reports the missing manager.
int SignToolIsEnabled(void*)
{
    const HostDoc doc = theApp.m_pSignMgr ? HostAppGetActiveDoc() : nullptr;
    return !doc || CanAnnotateDocument(doc);
}

int SignToolOnLButtonDown(void*, HostPageView view, uint32_t, POINT point)
{
    // The view is tested before its rectangle is asked for. A press outside the page is not
    // claimed and does not reach the manager.
    return theApp.m_pSignMgr && view && Contains(GetPageDeviceRect(view), point) &&
           theApp.m_pSignMgr->OnToolLButtonDown(view, point);
}

int SignToolOnLButtonUp(void*, HostPageView view, uint32_t, const POINT* point)
{
    // The point comes by pointer here, unlike in the other mouse callbacks, and a null one leaves
    // the release unclaimed.
    return theApp.m_pSignMgr && point && theApp.m_pSignMgr->OnToolLButtonUp(view, *point);
}

int SignToolOnMouseMove(void*, HostPageView view, uint32_t flags, POINT point)
{
    return theApp.m_pSignMgr && theApp.m_pSignMgr->OnToolMouseMove(view, flags, point, 0);
}

int SignToolOnMouseHover(void*, HostPageView view, uint32_t flags, int16_t shift, POINT point)
{
    // GetKeyState is negative while the key is down, so a hover is passed on only with the left
    // button up; during a drag the manager hears only of moves. The hover itself is never claimed.
    if (theApp.m_pSignMgr && GetKeyState(VK_LBUTTON) >= 0)
        theApp.m_pSignMgr->OnToolMouseMove(view, flags, point, shift);
    return false;
}

int SignToolOnPaint(void*, const HostPaintContext* context)
{
    if (!theApp.m_pSignMgr)
        return false;
    theApp.m_pSignMgr->OnToolPaint(context->window, context->dc);
    // Claimed whenever there is a manager, whether or not it drew anything.
    return true;
}

int SignToolIsDragging(void*)
{
    return theApp.m_pSignMgr && theApp.m_pSignMgr->IsDragging();
}

} // namespace

// Designated initialisers must keep the order in which SignToolCallbacks declares its members, so
// a new callback goes in at its declared place.
SignToolCallbacks MakeSignToolCallbacks()
{
    return {
        .OnActivate = HostCallback<SignToolOnActivate>,
        .OnDeactivate = HostCallback<SignToolOnDeactivate>,
        .IsUnavailable = HostCallback<SignToolIsUnavailable>,
        .ErasePreview = HostCallback<SignToolInvalidatePreview>,
        .IsEnabled = HostCallback<SignToolIsEnabled>,
        .OnLButtonDown = HostCallback<SignToolOnLButtonDown>,
        .OnLButtonUp = HostCallback<SignToolOnLButtonUp>,
        .OnMouseMove = HostCallback<SignToolOnMouseMove>,
        .OnMouseHover = HostCallback<SignToolOnMouseHover>,
        .OnPaint = HostCallback<SignToolOnPaint>,
        .IsDragging = HostCallback<SignToolIsDragging>,
    };
}
