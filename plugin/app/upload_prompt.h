// A call upward: the notice that the signed file could not be uploaded. [UI thread]

#pragma once

// True when the user wants to try again.
bool AskToRetryUpload();
