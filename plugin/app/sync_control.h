// Calls up into plugin/entry: the synchronisation of the signature list with the account.
// [UI thread]

#pragma once

// Nothing happens while one is running, or when there is no message window to take its result.
void StartSignatureSync();

// True until the result is in the list. Meanwhile the worker may add pages to the signature
// folder, so nothing else may add or remove a signature.
bool IsSignatureSyncRunning();
