// Keeping the signature list in step with the user's account, on a worker thread that starts when
// the ribbon is first built for a user who has never used the plug-in.
//
// The worker never touches the list: it makes at most one item, writes its pages and records, and
// posts it to the message window, whose handler appends it on the UI thread. While it runs, the
// galleries offer no way to add a signature and no new frame reloads the signature folder.

#pragma once

#include "plugin/app/app_messages.h"
#include "store/signature_item.h"

#include <memory>
#include <string>

// What the worker posts with kMsgAccountStateChanged: the status, and the item for the list.
struct SyncOutcome {
    AccountState status = kAccountNoSignatures;
    std::unique_ptr<SignatureItem> item;
};

// Makes an item of the account's signature and initials; when the account has none and the list
// had none when the worker began, a typed one from the profile's name, which is uploaded only when
// the account was read. False when the plug-in is shutting down. [worker thread]
bool SyncSignaturesFromService(bool listWasEmpty, SyncOutcome& outcome);

// The name in black on transparent white, fitted and centred: 528 by 266 pixels, or 361 by 266
// for initials. `text` must not be empty. [any thread]
HostBitmapGuard RenderTypedSignature(const std::wstring& text, bool initials);

// On the UI thread, when the outcome arrives: appends its item to the list.
void AdoptSyncedSignature(SyncOutcome& outcome);

// The result has arrived: the wait notice closes and the galleries may change the list again.
// [UI thread]
void EndSignatureSync();
