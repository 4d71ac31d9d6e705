// The sign-in to a sandbox account, which takes no password. [UI thread]

#pragma once

#include <windows.h>

namespace editor {

// True when the user has signed in.
bool ShowSignInDialog(HWND parent);

} // namespace editor
