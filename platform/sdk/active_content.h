// A document's actions and scripts, which can change what it shows. [UI thread]

#pragma once

#include "platform/sdk/document.h"

HOST_HANDLE(HostAction);

// Texts for the user, such as "JavaScript", "Document open" and the script itself. They may hold
// anything that the document does.
struct ActiveContentItem {
    HostWideString type = nullptr;
    HostWideString triggerEvent = nullptr;
    HostWideString operation = nullptr;
};

// Appends an ActiveContentItem for each action. The items are the caller's to release.
HOST_OPERATION(Util, 340, void, HostUtilCollectActiveContent, (HostDoc doc, HostPtrArray items));
// Releases the items and their texts, and empties the array.
HOST_OPERATION(Util, 341, void, HostUtilReleaseActiveContent, (HostPtrArray items));

inline constexpr int kActionTriggerWillSave = 17;
inline constexpr int kActionTriggerDidSave = 18;

HOST_FAMILY(Action, 232);
// A view of an /AA dictionary, which stays with its owner.
HOST_OPERATION(Action, 0, HostAction, HostActionNew, (HostPdfDict additionalActions));
HOST_OPERATION(Action, 1, void, HostActionDestroy, (HostAction action));
HOST_OPERATION(Action, 2, int, HostActionHasTrigger, (HostAction action, int trigger));

using HostActionGuard = HostGuard<HostAction, HostActionDestroy>;
