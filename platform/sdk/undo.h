// Steps that a plug-in adds to a document's undo stack. [UI thread]

#pragma once

#include "platform/sdk/preferences.h"
#include "platform/sdk/view.h"

HOST_HANDLE(HostDateTime);
HOST_HANDLE(HostViewAnnot);

// The host copies what it needs during the call.
struct HostUndoRecord {
    enum Kind : uint64_t { kCreated = 0, kMovedToPage = 2 };

    Kind kind = kCreated;
    const wchar_t* title = L"";
    HostFloatRect rectBefore;
    HostFloatRect rectAfter;
    HostDateTime dateBefore = nullptr;
    HostDateTime dateAfter = nullptr;
    uint8_t zero[40]{};
    HostViewPage targetPage = nullptr;
    HostPdfDict annotDict = nullptr;
    // Object numbers of the appearance on either page; 0 or all ones for none.
    uint32_t appearanceAfter = 0;
    uint32_t appearanceBefore = 0;
};
static_assert(sizeof(HostUndoRecord) == 128 && offsetof(HostUndoRecord, targetPage) == 104);

// `page` is where the annotation was made, or from where it was moved.
HOST_OPERATION(Util, 60, void, HostUtilAddUndoItem,
               (HostViewPage page, HostViewAnnot annot, const HostUndoRecord* record));
