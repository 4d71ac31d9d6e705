// What the editor keeps in a signature file besides the pages' content: private data in each page,
// under /PieceInfo /VelmorEditor /Private, and names for pages in the catalog. [any thread]

#pragma once

#include "platform/sdk/pdf_document.h"

#include <string>

namespace editor {

struct SignatureProperties {
    // New at every commit, so it names one page wherever that page moves.
    std::string id;
    std::wstring name;
    std::string creator;
    int kind = 0;
    int order = 0;
    int width = 0;
    int height = 0;
    int sizeMode = 0;
    int widthPercent = 0;
    int heightPercent = 0;
    bool deleteOnClose = false;
};

SignatureProperties ReadProperties(HostPdfDict page);
[[nodiscard]] bool WriteProperties(HostPdfDict page, const SignatureProperties& properties);

// Takes out every name that leads to the page.
void RemovePageNames(HostPdfDoc doc, int pageIndex);

} // namespace editor
