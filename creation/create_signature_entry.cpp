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

bool RunCreateSignatureDialog(bool serviceMode, HWND parent)
{
    CreateSignatureDlg dialog(serviceMode, false, -1, parent, false);
    return dialog.DoModal() == CreateSignatureDlg::kAccepted;
}

bool RunEditSignatureDialog(bool serviceMode, int listIndex, HWND parent)
{
    CreateSignatureDlg dialog(serviceMode, true, listIndex, parent, false);
    return dialog.DoModal() == CreateSignatureDlg::kAccepted;
}
