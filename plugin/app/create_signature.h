// Calls upward: the create-signature dialog on the service's list, modal over the host's main
// window. Each answers whether the signature was saved. [UI thread]

#pragma once

bool RunCreateSignatureDialog();

// Edits that item of the list, beginning in the field for its initials.
bool RunAddInitialsDialog(int listIndex);
