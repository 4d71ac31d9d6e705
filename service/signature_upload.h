// Makes a stored signature the account's default. [any thread; the UI thread with `showErrors`]

#pragma once

#include <windows.h>

struct SignatureItem;

// Sends the full signature and then the initials; for an item without initials the account drops
// its own. Blocks until the service has answered. False when a part has no picture or is refused,
// and when the plug-in is shutting down. Only a refusal is ever shown.
[[nodiscard]] bool UploadSignature(const SignatureItem& item, bool showErrors,
                                   HWND parent = nullptr);
