// The table that Velmor Sign publishes, through which the host's save path starts the signed save.
// Every entry answers safely while the plug-in is not active. [UI thread]

#pragma once

#include "platform/sdk/annot.h"
#include "platform/sdk/document.h"
#include "platform/sdk/tables.h"

inline constexpr char kVelmorSignTableName[] = "VelmorSign Extension HFT";
inline constexpr int kVelmorSignTableVersion = 1;
inline constexpr int kVelmorSignTableSize = 7;

// Non-zero when the document holds placed signatures. The host never saves such a document itself:
// it makes it the active one, and calls VelmorSignExtRegisterHandler and VelmorSignExtDoSave.
HOST_TABLE_ENTRY(0, int, VelmorSignExtDocHasSignFields, (HostDoc doc));
HOST_TABLE_ENTRY(1, int, VelmorSignExtIsSignAnnot, (HostViewAnnot annot));
HOST_TABLE_ENTRY(2, int, VelmorSignExtIsSignToolName, (const char* toolName));
HOST_TABLE_ENTRY(3, int, VelmorSignExtIsAnnotOfTool, (const char* toolName, HostPdfDict annot));

// 0 only when the host has no digital-signature component.
HOST_TABLE_ENTRY(4, int, VelmorSignExtRegisterHandler, (HostDoc doc));
// Signs the active document into `savePath`; without one, into its own file or one that the user
// chooses. Non-zero once the signed file stands, even if its upload then failed. The plug-in tells
// the user of every failure. It dispatches messages, and the document may have closed, or have been
// replaced by the signed file, by the time it returns.
HOST_TABLE_ENTRY(5, int, VelmorSignExtDoSave, (const wchar_t* savePath, int showProgress));
// With 0, the next signed save does not open the signed file: for a document that is closing.
HOST_TABLE_ENTRY(6, void, VelmorSignExtSetSaveFlag, (void* reserved, int reopen));
