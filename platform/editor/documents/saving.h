// Saving documents. Each function returns true only when the file has been written whole, and all
// but WriteDocument tell the user of a failure. [UI thread]

#pragma once

#include "platform/editor/documents/document.h"

namespace editor {

// Every save that the user or a plug-in asks for passes through here. Without a target it writes
// the document's own file, and asks for a place when there is none that can be written.
bool SaveDocument(Document& document, std::filesystem::path target = {});

// Save As.
bool ChooseAndSaveDocument(Document& document);

// Asks about unsaved changes and saves them if the user wishes; false when it must stay open.
bool SettleChangesBeforeClosing(Document& document);

enum class Writing { Whole, Append };

// Only writes, after the event that tells of it. [any thread, for a document without a view]
bool WriteDocument(Document& document, const std::filesystem::path& path, Writing writing);

} // namespace editor
