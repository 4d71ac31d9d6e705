// Opening documents for the user, who is asked for a password and told of a failure. [UI thread]

#pragma once

#include "platform/editor/documents/document.h"

namespace editor {

struct OpenRequest {
    // The first one to try, in UTF-8.
    std::string password = {};
    bool activate = true;
    // No question and no message.
    bool silent = false;
};

// Null when it did not open. For a file that a tab already shows, see HostDocOpen.
std::shared_ptr<Document> OpenDocument(const std::filesystem::path& path,
                                       const OpenRequest& request = {});

void ChooseAndOpenDocument();

// The agreement that ships with the editor. It opens as a new document, so saving asks for a place.
std::shared_ptr<Document> OpenSampleDocument();

} // namespace editor
