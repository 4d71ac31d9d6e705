// Manage: the signature manager over the host's main window.

#include "commands/command_frame.h"
#include "commands/manage_signature_dlg.h"
#include "commands/sign_commands.h"
#include "plugin/app/app.h"
#include "plugin/base/host_callback.h"
#include "plugin/base/sign_gallery.h"
#include "store/signature_item.h"

#include <exception>

void ManageSignExecuteProc(void* clientData)
{
    const ScopeExit usage(CollectSensor::CollectManageSign);
    const auto* record = static_cast<const SignatureItem*>(clientData);
    if (g_bSignedSaveBusy || !record)
        return;
    // The synchronisation may still change the service's list; its notice ends this run.
    if (!record->m_bInkora && ShowNoticeWhileSynchronising())
        return;
    SignatureItem managerRecord;
    managerRecord.m_bInkora = record->m_bInkora;
    OpenManageSignatureDialog(managerRecord);
}

int ManageSignEnableProc(void* clientData)
{
    const auto* record = static_cast<const SignatureItem*>(clientData);
    return record && GetSignStyleGallery(nullptr, record->m_bInkora) ? 1 : 0;
}

void OpenManageSignatureDialog(const SignatureItem& record)
{
    if (g_bSignedSaveBusy)
        return;
    try {
        CManageSignatureDlg dialog(!record.m_bInkora, HostAppGetMainWindow());
        dialog.SetSignatureList(&theApp.m_SignatureList);
        dialog.DoModal();
    } catch (const std::exception&) {
        WriteLog(L"OpenManageSignatureDialog ended by an exception");
    }
}
