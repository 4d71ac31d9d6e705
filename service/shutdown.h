// Ending the work on the network when the editor closes, however silent the server is.

#pragma once

class CWinThread;

// Sets theApp.m_bShuttingDown and ends every request and every wait for a sign-in, so that all
// workers come to their end. No request starts afterwards. [any thread]
void BeginShutdown();

// Dispatches messages until the thread, which may be null, has ended; it always has on return.
// False when the editor was closed meanwhile: the shutdown has then begun, and the caller gives up
// without showing anything. [any thread]
bool AwaitWorker(const CWinThread* worker);
