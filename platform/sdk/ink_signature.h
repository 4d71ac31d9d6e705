// The table of the ink-signature feature, which exists only where a plug-in publishes it. A
// document that is being signed in ink takes no other kind of signature. [UI thread]

#pragma once

#include "platform/sdk/document.h"
#include "platform/sdk/tables.h"

inline constexpr char kInkSignatureTableName[] = "ZuzArur Extension HFT";
inline constexpr int kInkSignatureTableVersion = 1;
inline constexpr int kInkSignatureTableSize = 2;

// Tells the feature that the user tried to place another kind of signature in the document.
HOST_TABLE_ENTRY(0, void, InkSignatureNotifyConflict, (HostDoc doc));
// Non-zero while the feature holds the document.
HOST_TABLE_ENTRY(1, int, InkSignatureHoldsDoc, (HostDoc doc));
