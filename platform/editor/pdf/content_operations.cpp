// The host operations on a page's content objects and on images.

#include "platform/editor/core/operations.h"
#include "platform/editor/pdf/content.h"
#include "platform/editor/pdf/held.h"

namespace editor {

struct PdfColor {
    COLORREF value = 0;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostPdfColor, editor::PdfColor);

namespace editor {

struct ColorState {
    PdfColor fill;
    Loan<HostPdfColor> fillHandle{fill};
};

struct PageGenerator {
    HostPdfPage page;
    bool started = false;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostColorState, editor::ColorState);
HOST_HANDLE_OBJECT(HostPdfPageGenerator, editor::PageGenerator);

using namespace editor;

namespace {

PageContent& ContentOf(const Held<HostPdfPage>& page)
{
    if (!page->content)
        throw EngineError("the page's content was not parsed");
    return *page->content;
}

// A position is an index plus one.
HostPagePosition PositionAfter(HostPdfPage page, HostPagePosition position)
{
    return position < ContentOf(Held(page)).objects.size() ? position + 1 : kPagePositionEnd;
}

bool MarkChanged(PageObject& object)
{
    object.changed = object.image && object.image->Stream();
    return object.changed;
}

} // namespace

HOST_IMPLEMENTATION(HostPagePosition, HostPdfPageGetFirstObjectPosition, (HostPdfPage page))
{
    return PositionAfter(page, 0);
}

HOST_IMPLEMENTATION(HostPagePosition, HostPdfPageGetNextObjectPosition,
                    (HostPdfPage page, HostPagePosition position))
{
    return position == kPagePositionEnd ? kPagePositionEnd : PositionAfter(page, position);
}

HOST_IMPLEMENTATION(HostPageObj, HostPdfPageGetObjectAt,
                    (HostPdfPage page, HostPagePosition position))
{
    const Held held(page);
    PageObject& object = ContentOf(held).objects.at(position - 1);
    if (!object.handle)
        object.handle = Loan<HostPageObj>(object);
    return object.handle.get();
}

HOST_IMPLEMENTATION(HostPageObjType, HostPageObjGetType, (HostPageObj object))
{
    return Held(object)->type;
}

HOST_IMPLEMENTATION(void, HostPageObjGetColorState, (HostPageObj object, HostColorState* state))
{
    Use(*state).fill.value = Held(object)->fillColor;
}

HOST_IMPLEMENTATION(HostColorState, HostColorStateNew, ())
{
    return GiveNew<HostColorState>();
}

HOST_IMPLEMENTATION(void, HostColorStateDestroy, (HostColorState state))
{
    Release(state);
}

HOST_IMPLEMENTATION(HostPdfColor, HostColorStateGetFillColor, (HostColorState state))
{
    return Use(state).fillHandle.get();
}

HOST_IMPLEMENTATION(int, HostPdfColorGetRgb, (HostPdfColor color, int* red, int* green, int* blue))
{
    const COLORREF value = Use(color).value;
    *red = GetRValue(value);
    *green = GetGValue(value);
    *blue = GetBValue(value);
    return true;
}

HOST_IMPLEMENTATION(HostPdfImage, HostImageObjGetImage, (HostPageObj object))
{
    const Held held(object);
    if (!held->imageHandle)
        held->imageHandle = Loan<HostPdfImage>(held->image);
    return held->imageHandle.get();
}

HOST_IMPLEMENTATION(int, HostImageObjSetImage, (HostPageObj object, HostPdfImage image))
{
    const Held held(object);
    const std::shared_ptr<PdfImage> replacement = Share(image);
    if (!held->image || !replacement->Stream() ||
        replacement->Document() != held->image->Document())
        return false;
    held->image = replacement;
    held->imageHandle = {};
    return MarkChanged(*held);
}

HOST_IMPLEMENTATION(HostPdfImage, HostPdfImageNew, (HostPdfDoc doc))
{
    return GiveNew<HostPdfImage>(*Held(doc));
}

HOST_IMPLEMENTATION(void, HostPdfImageDestroy, (HostPdfImage image))
{
    Release(image);
}

HOST_IMPLEMENTATION(int, HostPdfImageSetBitmap,
                    (HostPdfImage image, HostBitmap bitmap, int, HostBitmap mask))
{
    Held(image)->SetBitmap(Use(bitmap), mask ? &Use(mask) : nullptr);
    return true;
}

HOST_IMPLEMENTATION(HostPdfStream, HostPdfImageGetStream, (HostPdfImage image))
{
    const Held held(image);
    return held->Document()->Objects().LendStream(held->Stream());
}

HOST_IMPLEMENTATION(HostBitmapSource, HostPdfImageLoadDib,
                    (HostPdfImage image, HostBitmapSource* mask, uint32_t* matte, int, int, int))
{
    const ImageRef pixels = Held(image)->Pixels();
    Bitmap picture = Bitmap::FromImage(pixels.get());
    if (mask && pixels->mask)
        *mask = GiveNew<HostBitmap>(Bitmap::FromImage(pixels->mask).Converted(kBitmapMask8));
    if (matte)
        *matte = kPdfNoMatte;
    return GiveNew<HostBitmap>(std::move(picture));
}

HOST_IMPLEMENTATION(HostPdfPageGenerator, HostPdfPageGeneratorNew, (HostPdfPage page))
{
    return GiveNew<HostPdfPageGenerator>(page);
}

HOST_IMPLEMENTATION(void, HostPdfPageGeneratorDestroy, (HostPdfPageGenerator generator))
{
    Release(generator);
}

HOST_IMPLEMENTATION(int, HostPdfPageGeneratorStart, (HostPdfPageGenerator generator, void*))
{
    return Use(generator).started = Held(Use(generator).page)->content != nullptr;
}

HOST_IMPLEMENTATION(int, HostPdfPageGeneratorContinue, (HostPdfPageGenerator generator, void*))
{
    if (!std::exchange(Use(generator).started, false))
        return false;
    const Held page(Use(generator).page);
    ContentOf(page).Generate(*page);
    return true;
}
