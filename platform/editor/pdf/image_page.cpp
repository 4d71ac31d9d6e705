/*
 * Makes pages out of pictures, both for the editor itself and for the host's image page functions.
 * A converter handle stands for a list of decoded bitmaps, each lent to the caller as an image
 * handle. Loading decodes a stream into that list, and inserting builds a page around one bitmap
 * through InsertImagePage. The bitmap's pixels are copied into the document, so the page does not
 * depend on the converter afterwards.
 */
#include "platform/editor/pdf/image_page.h"

#include "platform/editor/core/file_stream.h"
#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/codecs.h"
#include "platform/editor/pdf/image.h"
#include "platform/editor/pdf/values.h"
#include "platform/sdk/image_page.h"

#include <algorithm>

HOST_HANDLE_OBJECT(HostImagePageImage, editor::Bitmap);
HOST_HANDLE_OBJECT(HostImagePage, std::vector<editor::Loan<HostImagePageImage>>);

namespace editor {
namespace {

constexpr float kLargestPageSide = 14'400;

fz_rect PageBoxFor(const Bitmap& picture)
{
    const auto width = static_cast<float>(picture.Width());
    const auto height = static_cast<float>(picture.Height());
    // The scale never exceeds 1, so small pictures are not enlarged, and both sides share it to
    // keep the proportions. A picture of 28,800 by 7,200 pixels gets 14,400 / 28,800 = 0.5 and a
    // page of 14,400 by 3,600 points.
    const float scale = std::min(1.0f, kLargestPageSide / std::max(width, height));
    return {0, 0, width * scale, height * scale};
}

} // namespace

void InsertImagePage(PdfDocument& document, int index, const Bitmap& picture)
{
    // AddImage expects the engine to be locked already, and callers may come from any thread.
    const auto lock = LockEngine();
    const fz_rect box = PageBoxFor(picture);
    const PdfObjRef image = AddImage(document, picture);
    const PdfObjRef resources(Call(pdf_new_dict, document.Raw(), 1));
    const BufferRef content = NewBuffer({});
    const PdfObjRef page(Engine([&](fz_context* ctx) {
        // The path creates the inner XObject dictionary too. The name Picture must match the one
        // the content draws.
        pdf_dict_putp(ctx, resources.get(), "XObject/Picture", image.get());
        // PDF draws an image into the unit square, so the matrix stretches it to the page: 640 by
        // 480 pixels give "q 640 0 0 480 0 0 cm /Picture Do Q".
        fz_append_printf(ctx, content.get(), "q %g 0 0 %g 0 0 cm /Picture Do Q\n", box.x1, box.y1);
        return pdf_add_page(ctx, document.Raw(), box, 0, resources.get(), content.get());
    }));
    // pdf_add_page merely creates the page object; it belongs to the page tree from here on.
    document.InsertPage(index, page.get());
}

HOST_IMPLEMENTATION(HostImagePage, HostImagePageNew, ())
{
    return GiveNew<HostImagePage>();
}

HOST_IMPLEMENTATION(void, HostImagePageDestroy, (HostImagePage converter))
{
    Release(converter);
}

HOST_IMPLEMENTATION(HostImagePageImage, HostImagePageLoadImage,
                    (HostImagePage converter, HostFileStream stream))
{
    // Decoding comes before the list is touched, so a picture that fails to decode leaves the
    // converter unchanged.
    const auto picture = std::make_shared<Bitmap>(DecodeImage(Use(stream).ReadAll().value()));
    return Use(converter).emplace_back(picture).get();
}

HOST_IMPLEMENTATION(void, HostImagePageReleaseImage,
                    (HostImagePage converter, HostImagePageImage image))
{
    // An image that is not in this converter's list is ignored.
    std::erase_if(Use(converter), [&](const auto& loan) { return loan.get() == image; });
}

HOST_IMPLEMENTATION(int, HostImagePageInsertPage,
                    (HostPdfDoc doc, int pageIndex, HostImagePageImage image, int, int, int))
{
    InsertImagePage(Use(doc), pageIndex, Use(image));
    return true;
}

} // namespace editor
