// The wait notice of the commands that may not run beside the synchronisation.

#include "commands/command_frame.h"
#include "commands/info_sign_dlg.h"
#include "plugin/app/app.h"
#include "plugin/app/sync_control.h"

bool ShowNoticeWhileSynchronising()
{
    if (!IsSignatureSyncRunning())
        return false;
    if (theApp.m_pWaitDlg)
        return true;
    // The result may arrive while the notice is shown, and ends it.
    CInfoSignDlg notice(CInfoSignDlg::Kind::Wait);
    theApp.m_pWaitDlg = &notice;
    notice.DoModal();
    theApp.m_pWaitDlg = nullptr;
    return true;
}
