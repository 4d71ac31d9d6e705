// Calls upward: the create-signature dialog on the service's list, modal over the host's main
// window. Each answers whether the signature was saved. [UI thread]

#pragma once

#include <windows.h>

bool RunCreateSignatureDialog();

// Edits that item of the list, beginning in the field for its initials.
bool RunAddInitialsDialog(int listIndex);

// Over the signature manager: a new signature for its list (the service's, or the fill-and-sign
// one), and an edit of one of its items that begins where the dialog always begins.
bool RunCreateSignatureDialog(bool serviceMode, HWND parent);
bool RunEditSignatureDialog(bool serviceMode, int listIndex, HWND parent);
