// What a document must pass before signatures are placed in it or applied. Nothing is shown here;
// the caller chooses the message. [UI thread]

#pragma once

#include "platform/sdk/document.h"

// The largest file that the service takes.
inline constexpr uint64_t kMaxSignedFileSize = 20 * 1024 * 1024;

// A document without a file, or whose size cannot be read, passes.
bool IsFileSizeAllowed(HostDoc doc);

// It is not read-only, and its permissions allow annotations.
bool CanAnnotateDocument(HostDoc doc);

// Its mode and its security let it be signed. Being read-only does not fail a document here.
bool CanSignActiveDocument();
