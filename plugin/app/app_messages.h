// How work reaches the UI thread: as a message posted to the plug-in's hidden window.
//
// Any program on the desktop can post to a window, so the window trusts no number that arrives
// with a message. A post here is recorded, and the window receives only a random key to it in
// lParam; the handler is given the parameters recorded for a key that is outstanding for that
// message, and nothing else. [any thread]

#pragma once

#include <windows.h>

#include <optional>
#include <vector>

enum AppMessage : UINT {
    // wParam: an AccountState. lParam: the SyncOutcome after a finished synchronisation, or 0.
    kMsgAccountStateChanged = 0x56E,
    kMsgShowCreateSignTip = 0x570,
    // Asked for by others than the plug-in; it carries nothing, and is not posted here.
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

// A message as it was posted, before its parameters were exchanged for a key.
struct AppPost {
    AppMessage message{};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The window enters itself here once it exists.
void SetAppMessageWindow(HWND window);

// The window leaves: nothing more is posted to it, and it is handed the posts that it has not
// taken, whose payloads are now its own to free and whose senders are its to answer.
std::vector<AppPost> WithdrawAppMessageWindow();

bool HasMessageWindow();

// False when nothing was posted, as when there is no window: no answer will come, and what the
// parameters point to is still the caller's.
bool PostToMessageWindow(AppMessage message, WPARAM wParam = 0, LPARAM lParam = 0);

bool PostCompanyCount(int count);

// For the window: what was posted with that key as that message. Nothing for a key that was not
// handed out, was taken already, or belongs to another message; such a key is left as it is.
std::optional<AppPost> TakeAppPost(UINT message, LPARAM key);

// For a sender that stops waiting: takes the signing requests that the window has not taken yet
// back, each answered as failed, so that none is carried out after its sender has given up on it.
// One that the window has taken already is carried out and answered as always. [UI thread]
void WithdrawSignatureRequests();
