// What the plug-in does about the events of frames and documents.

#include "commands/cus_tool_tip_dlg.h"
#include "plugin/app/app.h"
#include "plugin/base/host_callback.h"
#include "plugin/entry/message_view.h"
#include "plugin/entry/records.h"
#include "service/esign_api.h"
#include "signing/save_busy.h"
#include "signing/save_record.h"
#include "signing/sign_manager.h"

namespace {

void FrameEventHideBalloon()
{
    HideRibbonBalloon();
}

void FrameEventCategoryChanged()
{
    HideRibbonBalloon();
    OnRibbonCategoryChanged();
}

void FrameEventRepositionTooltip()
{
    theApp.RepositionApplyAllTooltip();
}

void DocEventRestoreGallerySelection(void*, HostDoc doc)
{
    if (theApp.m_pSignMgr)
        theApp.m_pSignMgr->RestoreGallerySelection(doc);
}

void DocEventOnViewClosed(void*, HostDoc doc)
{
    if (theApp.m_pSignMgr)
        theApp.m_pSignMgr->OnDocViewClosed(doc);
}

void DocEventForgetSelection(void*, HostDoc doc)
{
    if (theApp.m_pSignMgr)
        theApp.m_pSignMgr->ForgetDocSelection(doc);
}

void DocEventUpdateOverlay(void*, HostDocView view)
{
    if (theApp.m_pSignMgr)
        theApp.m_pSignMgr->OnDocViewChanged(HostDocViewGetDocument(view));
}

// Only the documents that the signed save writes get the marker.
void DocEventEnsureSignMarker(void*, HostDoc doc)
{
    if (g_bSignedSaveBusy && doc)
        EnsureDocSignMarker(HostDocGetPdfDoc(doc), ESignNimbraAPI::GetInstance()->GetDomain());
}

void DocEventResetPlacing(void*, HostDoc)
{
    if (theApp.m_pSignMgr)
        theApp.m_pSignMgr->ResetPlacing();
}

} // namespace

FrameEventCallbacks MakeFrameEventCallbacks()
{
    return {
        .OnCategoryChanged = HostCallback<FrameEventCategoryChanged>,
        .slot25 = SharedNoOp,
        .OnFrameMoved = HostCallback<FrameEventRepositionTooltip>,
        .OnFrameLeft = HostCallback<FrameEventHideBalloon>,
        .OnFrameResized = HostCallback<FrameEventRepositionTooltip>,
    };
}

DocEventCallbacks MakeDocEventCallbacks()
{
    return {
        .OnActivated = HostCallback<DocEventRestoreGallerySelection>,
        .OnWillSave = HostCallback<DocEventEnsureSignMarker>,
        .OnViewClosing = HostCallback<DocEventOnViewClosed>,
        .OnClosing = HostCallback<DocEventForgetSelection>,
        .OnViewChanged = HostCallback<DocEventUpdateOverlay>,
        .slot25 = SharedNoOp,
        .OnDeactivated = HostCallback<DocEventResetPlacing>,
        .slot72 = SharedNoOp,
    };
}
