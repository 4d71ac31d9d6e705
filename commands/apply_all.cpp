/*
 * Runs the command that signs the placed signatures and decides whether it is enabled. Both
 * procedures look up the active document afresh. The executing one does not repeat the enabling
 * checks and stops only for a missing document, a signed save in progress or a refused
 * confirmation.
 */
#include "commands/apply_all.h"

#include "commands/command_frame.h"
#include "commands/cus_tool_tip_dlg.h"
#include "commands/presign_check.h"
#include "commands/ribbon_buttons.h"
#include "platform/sdk/document.h"
#include "plugin/app/app.h"
#include "plugin/base/sign_gallery.h"
#include "signing/sign_manager.h"

namespace {

constexpr char kStampSubtype[] = "Stamp";

} // namespace

void ApplyAllExecuteProc(void*)
{
    const ScopeExit usage(CollectSensor::CollectApplyAllESign);
    const HostDoc doc = HostAppGetActiveDoc();
    // The confirmation comes last, so the user is asked only when a save can follow.
    if (!doc || g_bSignedSaveBusy || !ConfirmPresignInformation())
        return;
    HideRibbonBalloon();
    // The host's save reaches the signed save through the plug-in's table.
    HostDocSave(doc, 0, 0, 1);
    // Checked after the save, since the plug-in may have begun to shut down in the meantime.
    if (!theApp.m_bShuttingDown && theApp.m_pSignMgr)
        theApp.m_pSignMgr->SelectHandTool();
}

int ApplyAllEnableProc(void*)
{
    const HostDoc doc = HostAppGetActiveDoc();
    if (!doc || !HostDocIsModified(doc))
        return 0;
    const int mode = HostDocGetMode(doc);
    if (mode == kDocModePreview ||
        (mode >= kDocModeFirstRestricted && mode <= kDocModeLastRestricted))
        return 0;
    if (!HostDocCanCreateAnnot(doc, kStampSubtype) ||
        (HostDocIsReadOnly(doc) != kDocReadOnly &&
         !HostDocHasPermission(doc, kPermissionModifyAnnots)))
        return 0;
    return theApp.m_pSignMgr && theApp.m_pSignMgr->HasPlacedSignatures(doc);
}
