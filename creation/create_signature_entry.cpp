#include "plugin/app/create_signature.h"

#include "creation/create_signature_dlg.h"
#include "platform/sdk/frame.h"

bool RunCreateSignatureDialog()
{
    CreateSignatureDlg dialog(true, false, -1, HostAppGetMainWindow(), false);
    return dialog.DoModal() == CreateSignatureDlg::kAccepted;
}

bool RunAddInitialsDialog(int listIndex)
{
    CreateSignatureDlg dialog(true, true, listIndex, HostAppGetMainWindow(), true);
    return dialog.DoModal() == CreateSignatureDlg::kAccepted;
}
