// A notice with a picture: that the signatures are being synchronised, or that the upload of a
// signed document failed. For the latter, DoModal returns 1 when the user wants to try again.

#pragma once

#include "plugin/base/plugin_dialog.h"

class CInfoSignDlg : public CPluginDialog {
public:
    enum class Kind { Wait = 0, UploadFailed = 3 };

    explicit CInfoSignDlg(Kind kind);

private:
    bool InitializeControls() override;

    Kind m_eKind;
};
