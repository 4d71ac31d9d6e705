// Replaces a file of the store by a document, through a temporary file that never outlives the
// call. The document's encryption is kept. On failure the file is as it was. [any thread]

#pragma once

#include "platform/sdk/document.h"
#include "plugin/base/files.h"

#include <optional>

// The document as a file in the temporary folder's "TempStamp"; nothing when it was not written.
std::optional<TempFile> SaveDocToTempStamp(HostPdfDoc doc);
std::optional<TempFile> SaveHostDocToTempStamp(HostDoc doc);

[[nodiscard]] bool RewriteStoreFile(HostPdfDoc doc, const std::wstring& path);
