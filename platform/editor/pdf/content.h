// The objects that a page's content draws, and the exchange of its images. Hold LockEngine.

#pragma once

#include "platform/editor/pdf/image.h"
#include "platform/editor/pdf/page.h"
#include "platform/sdk/pdf_content.h"

#include <deque>

namespace editor {
struct PageObject;
}

HOST_HANDLE_OBJECT(HostPageObj, editor::PageObject);

namespace editor {

struct PageObject {
    HostPageObjType type;
    COLORREF fillColor = 0;

    // For an image: its name in the page's resources, which an inline one lacks, and its pixels.
    std::string imageName = {};
    std::shared_ptr<PdfImage> image = nullptr;
    // The page's content must be generated to show `image`.
    bool changed = false;

    // Lent on demand.
    Loan<HostPageObj> handle = {};
    Loan<HostPdfImage> imageHandle = {};
};

class PageContent {
public:
    PageContent(const PdfPage& page, bool textOnly);

    // Makes the page draw the changed images. A page without any is left as it is.
    void Generate(const PdfPage& page);

    // In the order of drawing. A form is one object.
    std::deque<PageObject> objects;
};

} // namespace editor
