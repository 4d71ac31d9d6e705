// An image of a PDF document, and what stands behind a HostPdfImage. Hold LockEngine.

#pragma once

#include "platform/editor/graphics/bitmap.h"
#include "platform/editor/pdf/document.h"
#include "platform/sdk/pdf_content.h"

namespace editor {

// Adds a compressed image XObject, without loss, and returns the reference to it. Its soft mask is
// `mask` or, without one, the bitmap's alpha.
PdfObjRef AddImage(PdfDocument& document, const Bitmap& bitmap, const Bitmap* mask = nullptr);

class PdfImage {
public:
    // With the pixels that a page's content draws, or with none yet.
    explicit PdfImage(PdfDocument& document, fz_image* pixels = nullptr);

    // Throws once the document has closed.
    std::shared_ptr<PdfDocument> Document() const;

    // The new pixels go into a new XObject, since other pages may show the old one.
    void SetBitmap(const Bitmap& bitmap, const Bitmap* mask);
    // The reference to that XObject; null before SetBitmap.
    pdf_obj* Stream() const { return m_stream.get(); }

    // Throws when there are none.
    ImageRef Pixels() const;

private:
    std::weak_ptr<PdfDocument> m_document;
    ImageRef m_drawn;
    PdfObjRef m_stream;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostPdfImage, editor::PdfImage);
