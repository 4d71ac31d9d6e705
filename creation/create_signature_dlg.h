// The modal dialog in which a signature and its initials are made, or a stored one is edited.
//
// DoModal gives 1 when the signature was saved and the galleries refilled, else 0. A new signature
// is the last item of the list. An edit puts a *new* item at the same index, so keep no pointer to
// the item across the dialog. [UI thread]

#pragma once

#include "plugin/base/plugin_dialog.h"

class CreateSignatureDlg : public CPluginDialog {
public:
    // `itemIndex` is the edited item's index in the list, -1 for a new signature. With
    // `focusInitials` a typed item opens with the focus in the field for its initials.
    CreateSignatureDlg(bool serviceMode, bool edit, int itemIndex, HWND parent, bool focusInitials);
    ~CreateSignatureDlg() override;
};
