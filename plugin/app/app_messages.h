// How work reaches the UI thread: as a message posted to the plug-in's hidden window.
// [any thread]

#pragma once

#include <windows.h>

enum AppMessage : UINT {
    // wParam: an AccountState. lParam: the signature list after a finished synchronisation, or 0.
    kMsgAccountStateChanged = 0x56E,
    kMsgShowCreateSignTip = 0x570,
    kMsgActivateRibbonCategory = 0x571,
    kMsgAskSwitchDefaultSign = 0x572,
    // wParam: a SignatureHftCall, which the sender owns and waits on.
    kMsgCallSignatureHft = 0x573,
    // lParam: an int made with new, which the handler deletes. Post it with PostCompanyCount.
    kMsgUpdateSwitchAccounts = 0x574,
    // The user has come to the plug-in's category, where a first-use welcome waited.
    kMsgResumeFirstUse = 0x575,
};

enum AccountState : int {
    // Nobody is signed in, no company is settled, or the account holds no signature.
    kAccountNoSignatures = 1,
    kAccountListFailed = 3,
    kAccountSignaturesLoaded = 4,
    // Nobody is signed in, and the plug-in has never been used.
    kAccountFirstUse = 5,
};

// The window enters itself here while it exists, and null when it goes.
void SetAppMessageWindow(HWND window);

bool HasMessageWindow();

// False when nothing was posted, as when there is no window: no answer will come, and what the
// parameters point to is still the caller's.
bool PostToMessageWindow(AppMessage message, WPARAM wParam = 0, LPARAM lParam = 0);

bool PostCompanyCount(int count);

// Takes the signing requests that wait in the window's queue out of it, each answered as failed,
// so that none is carried out after its sender has given up on it. [UI thread]
void WithdrawSignatureRequests();
