// One page of a document, and what stands behind a HostPdfPage. It does not keep its document
// open, and what needs the document throws once that has closed. [any thread]

#pragma once

#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/geometry.h"
#include "platform/sdk/pdf_page.h"

namespace editor {

class PageContent;

class PdfPage {
public:
    // Stands for no page yet.
    PdfPage() = default;
    // Throws when there is no such page.
    PdfPage(PdfDocument& document, int index);
    PdfPage(PdfDocument& document, PdfObjRef dictionary);

    std::shared_ptr<PdfDocument> Document() const;
    // The reference to its dictionary.
    pdf_obj* Object() const;
    // A page without a usable media box is shown as a sheet of letter size.
    PageGeometry Geometry() const;
    // False when it states a media box that encloses nothing.
    bool HasArea() const;

    // Null until a plug-in has had the content parsed.
    std::shared_ptr<PageContent> content;

private:
    std::weak_ptr<PdfDocument> m_document;
    PdfObjRef m_dictionary;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostPdfPage, editor::PdfPage);
