// The notice that the signed file could not be uploaded, asked for by the signed save.

#include "plugin/app/upload_prompt.h"
#include "commands/info_sign_dlg.h"

bool AskToRetryUpload()
{
    CInfoSignDlg notice(CInfoSignDlg::Kind::UploadFailed);
    return notice.DoModal() == 1;
}
