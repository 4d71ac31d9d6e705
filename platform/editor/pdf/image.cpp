/*
 * Stores bitmaps in a PDF as deflated image XObjects and tracks which pixels an image object
 * currently stands for. AddImage splits a bitmap into colours and an optional soft mask, and
 * AddSamples writes each part as a stream of its own. A PdfImage starts with the pixels a page
 * draws, if it has them, and switches to an XObject once SetBitmap has run; Pixels reads from
 * whichever is current.
 */
#include "platform/editor/pdf/image.h"

#include "platform/editor/pdf/values.h"

namespace editor {
namespace {

BufferRef Deflated(const fz_pixmap& pixmap)
{
    return BufferRef(Engine([&](fz_context* ctx) {
        size_t size = 0;
        // The buffer takes over `data`, so nothing frees it here.
        unsigned char* data = fz_new_deflated_data(ctx, &size, pixmap.samples,
                                                   pixmap.stride * pixmap.h, FZ_DEFLATE_DEFAULT);
        return fz_new_buffer_from_data(ctx, data, size);
    }));
}

// `samples` has no alpha; a mask becomes a grey image.
PdfObjRef AddSamples(pdf_document* document, const Bitmap& samples)
{
    if (samples.Empty())
        throw EngineError("the bitmap has no pixels");
    const BufferRef data = Deflated(*samples.ToPixmap());
    const PdfObjRef dictionary(Call(pdf_new_dict, document, 0));
    return PdfObjRef(Engine([&, dict = dictionary.get()](fz_context* ctx) {
        pdf_dict_put(ctx, dict, PDF_NAME(Type), PDF_NAME(XObject));
        pdf_dict_put(ctx, dict, PDF_NAME(Subtype), PDF_NAME(Image));
        pdf_dict_put_int(ctx, dict, PDF_NAME(Width), samples.Width());
        pdf_dict_put_int(ctx, dict, PDF_NAME(Height), samples.Height());
        pdf_dict_put_int(ctx, dict, PDF_NAME(BitsPerComponent), 8);
        pdf_dict_put(ctx, dict, PDF_NAME(ColorSpace),
                     samples.IsMask() ? PDF_NAME(DeviceGray) : PDF_NAME(DeviceRGB));
        pdf_dict_put(ctx, dict, PDF_NAME(Filter), PDF_NAME(FlateDecode));
        // The bytes are deflated already; the flag makes MuPDF store them as they are and keep the
        // Filter entry that describes them.
        return pdf_add_stream(ctx, document, data.get(), dict, /*compressed=*/1);
    }));
}

} // namespace

PdfObjRef AddImage(PdfDocument& document, const Bitmap& bitmap, const Bitmap* mask)
{
    PdfObjRef image = AddSamples(document.Raw(), bitmap.HasAlpha() ? bitmap.ColorsAlone() : bitmap);
    if (mask || bitmap.HasAlpha()) {
        // A given mask wins over the bitmap's own alpha, which is then dropped, as the colours
        // were separated from it above.
        const PdfObjRef softMask =
            AddSamples(document.Raw(), mask ? mask->Converted(kBitmapMask8) : bitmap.AlphaMask());
        Call(pdf_dict_puts, image.get(), "SMask", softMask.get());
    }
    return image;
}

// The weak pointer keeps an image handle from holding a closed document alive. It requires a
// document that is owned by a shared_ptr.
PdfImage::PdfImage(PdfDocument& document, fz_image* pixels)
    : m_document(document.weak_from_this()), m_drawn(Call(fz_keep_image, pixels))
{
}

std::shared_ptr<PdfDocument> PdfImage::Document() const
{
    // This constructor throws std::bad_weak_ptr when the document is gone, where lock() would
    // return null.
    return std::shared_ptr<PdfDocument>(m_document);
}

void PdfImage::SetBitmap(const Bitmap& bitmap, const Bitmap* mask)
{
    // The drawn pixels are let go after AddImage has succeeded, so a failure leaves the image as
    // it was.
    m_stream = AddImage(*Document(), bitmap, mask);
    m_drawn.reset();
}

ImageRef PdfImage::Pixels() const
{
    if (m_stream)
        return ImageRef(Call(pdf_load_image, Document()->Raw(), Stream()));
    if (!m_drawn)
        throw EngineError("the image has no pixels");
    return ImageRef(Call(fz_keep_image, m_drawn.get()));
}

} // namespace editor
