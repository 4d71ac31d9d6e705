#include "plugin/base/pdf_utils.h"

#include "platform/sdk/matrix.h"
#include "platform/sdk/pdf_render.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A box below this size is drawn wider, and wider still when that leaves it too low.
constexpr float kSmallBoxWidth = 400;
constexpr float kSmallBoxHeight = 200;
constexpr float kLowBoxWidth = 600;
constexpr float kLowestPicture = 96;
constexpr float kLongestSide = 2400;
// Beyond this the page's place no longer fits the host's integers.
constexpr float kFarthestPixel = 1e9F;

struct FloatSize {
    float width;
    float height;
};

// Upright, with the page's lower left corner at (0, 0).
HostFloatRect BoxToRender(HostPdfPage page)
{
    const HostFloatRect art = HostPdfDictGetRect(HostPdfPageGetDict(page), "ArtBox");
    const bool hasArt = art.left != art.right && art.bottom != art.top;
    return HostMatrixTransformRect(HostPdfPageGetPageMatrix(page),
                                   hasArt ? art : HostPdfPageGetBBox(page));
}

FloatSize WithWidth(FloatSize box, float width)
{
    return {width, box.height * width / box.width};
}

FloatSize DefaultSize(FloatSize box)
{
    if (box.width >= kSmallBoxWidth || box.height >= kSmallBoxHeight)
        return box;
    const FloatSize size = WithWidth(box, kSmallBoxWidth);
    return size.height < kLowestPicture ? WithWidth(box, kLowBoxWidth) : size;
}

FloatSize Covering(FloatSize box, FloatSize area)
{
    const float widthForHeight = area.height * box.width / box.height;
    return widthForHeight >= area.width ? FloatSize{widthForHeight, area.height}
                                        : WithWidth(box, area.width);
}

FloatSize Capped(FloatSize size)
{
    const float longer = std::max(size.width, size.height);
    if (longer <= kLongestSide)
        return size;
    // Dividing first makes the longer side exact.
    return {size.width / longer * kLongestSide, size.height / longer * kLongestSide};
}

FloatSize PictureSize(FloatSize box, int width, int height)
{
    FloatSize size = DefaultSize(box);
    if (width > 0 || height > 0) {
        const FloatSize wanted =
            Covering(box, {width > 0 ? static_cast<float>(width) : size.width,
                           height > 0 ? static_cast<float>(height) : size.height});
        size = {std::max(size.width, wanted.width), std::max(size.height, wanted.height)};
    }
    return Capped(size);
}

// Places the whole page so that the box's top left corner falls on the first pixel.
std::optional<HostMatrix> MatrixForBox(HostPdfPage page, const HostFloatRect& box, float scale)
{
    const float pageHeight = HostPdfPageGetHeight(page);
    const float place[] = {
        std::floor(-scale * box.left), std::floor(scale * (box.top - pageHeight)),
        std::ceil(scale * HostPdfPageGetWidth(page)), std::ceil(scale * pageHeight)};
    if (!std::ranges::all_of(place, [](float value) { return std::abs(value) < kFarthestPixel; }))
        return std::nullopt;
    const auto [left, top, width, height] = place;
    return HostPdfPageGetDisplayMatrix(page, static_cast<int>(left), static_cast<int>(top),
                                       static_cast<int>(width), static_cast<int>(height), 0);
}

bool DrawPage(HostPdfDoc doc, HostPdfPage page, const HostMatrix& matrix, HostBitmap bitmap)
{
    const HostBitmapDeviceGuard device(HostBitmapDeviceNew());
    if (!HostBitmapDeviceAttach(device.get(), bitmap, 0))
        return false;
    const HostRenderContextGuard context(HostRenderContextNew(page, 1));
    HostRenderContextAddPage(context.get(), page, matrix);

    const HostRenderOptionsGuard options(HostRenderOptionsNew());
    const HostOcContextGuard layers(HostOcContextNew(doc, kOcUsageView));
    HostRenderOptionsSetOCContext(options.get(), layers.get());
    HostRenderOptionsSetFlags(options.get(), kRenderFlagsNone);
    HostRenderOptionsSetBackColor(options.get(), kRenderPaperColor);
    HostRenderOptionsSetForeColor(options.get(), kRenderInkColor);
    HostRenderOptionsSetColorMode(options.get(), kRenderColorNormal);

    const HostAnnotListGuard annotations(HostAnnotListNew(page));
    HostAnnotListDisplay(annotations.get(), page, device.get(), matrix, 1, options.get());
    return HostRenderContextRender(context.get(), device.get(), options.get(), nullptr);
}

std::wstring PdfDateNow()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return FormatWString(L"D:%04d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                         now.wMinute, now.wSecond);
}

bool FillInfo(HostPdfDoc doc)
{
    const HostPdfDict info = HostPdfDocGetInfo(doc);
    const auto setBytes = [&](const char* key, const char* value) {
        return HostPdfDictSetElement(info, key, HostPdfTextNew(HostByteStringGuard(value).get(), 0),
                                     doc);
    };
    const auto setDate = [&, now = PdfDateNow()](const char* key) {
        return HostPdfDictSetElement(info, key, HostPdfTextNewFromUnicode(now.c_str()), doc);
    };
    return setBytes("Producer", "Vlemor Tarsel - Velmor Corporation") &&
           setBytes("Author", "User") && setBytes("Title", "Untitled") && setDate("CreationDate") &&
           setDate("ModDate") && HostPdfDocAddIndirect(doc, info);
}

bool SetEmptyPageTree(HostPdfDoc doc, HostPdfDict catalog)
{
    const auto set = [&](HostPdfDict dict, const char* key, HostPdfObj value) {
        return HostPdfDictSetElement(dict, key, value, doc);
    };
    const auto referenceToNew = [&](HostPdfObj object) {
        return HostPdfReferenceNew(doc, HostPdfDocAddIndirect(doc, object));
    };
    const HostPdfDict pages = HostPdfDictNew();
    return HostPdfDocAddIndirect(doc, pages) && set(pages, "Type", HostPdfNameNew("Pages")) &&
           set(pages, "Kids", referenceToNew(HostPdfArrayNew())) &&
           set(pages, "Count", HostPdfNumberNew(0)) &&
           set(catalog, "Pages", HostPdfReferenceNew(doc, HostPdfObjGetObjNum(pages))) &&
           set(catalog, "Type", HostPdfNameNew("Catalog"));
}

} // namespace

bool DocHasOptionalContent(HostDoc doc)
{
    if (!doc)
        return false;
    const HostPdfDict catalog = HostPdfDocGetRoot(HostDocGetPdfDoc(doc));
    const HostPdfDict properties =
        HostPdfObjGetDict(HostPdfDictGetElement(catalog, "OCProperties"));
    return HostPdfArrayGetCount(HostPdfObjGetArray(HostPdfDictGetElement(properties, "OCGs"))) > 0;
}

HostBitmapGuard RenderPdfPageToBitmap(HostPdfDoc doc, int pageIndex, int width, int height)
{
    const HostPdfPageGuard page(HostPdfPageNew());
    if (!doc || pageIndex < 0 || pageIndex >= HostPdfDocCountPages(doc) ||
        !HostPdfPageLoad(page.get(), doc, HostPdfDocGetPageDict(doc, pageIndex), 1))
        return {};
    HostPdfPageParseContent(page.get(),
                            HostParseOptionsGuard(HostParseOptionsNew(0, 1, 1, 1)).get());

    const HostFloatRect box = BoxToRender(page.get());
    const FloatSize size = PictureSize({box.Width(), box.Height()}, width, height);
    // Also false for the NaN that a box without area gives.
    const bool drawable = size.width >= 1 && size.height >= 1;
    if (!drawable)
        return {};
    const std::optional<HostMatrix> matrix =
        MatrixForBox(page.get(), box, size.width / box.Width());
    HostBitmapGuard bitmap =
        CreateTransparentBitmap(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!matrix || !bitmap || !DrawPage(doc, page.get(), *matrix, bitmap.get()))
        return {};
    return bitmap;
}

bool InitNewPdfDoc(HostPdfDoc doc)
{
    const HostPdfDict catalog = HostPdfDocGetRoot(doc);
    return catalog && FillInfo(doc) && SetEmptyPageTree(doc, catalog);
}
