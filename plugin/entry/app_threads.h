// Starting and ending the application's background threads. [UI thread]

#pragma once

// Once, at Init, when there is a message window for its result.
void StartCompanyCountThread();

// For the unload, once the shutdown has begun: waits for both threads without a time-out.
void JoinApplicationThreads();
