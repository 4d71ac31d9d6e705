// Fills the application's signature list from the service list's folder.

#pragma once

// Also finishes what earlier runs left: it undoes a change that was cut short, deletes signatures
// that were to be discarded, and merges the unprotected files into one, which becomes the current
// signature file. A file that it cannot account for is left as it is.
//
// The list's previous items are destroyed, so refill the galleries afterwards. [UI thread]
void LoadSignatureStore();
