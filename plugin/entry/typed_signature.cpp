// Drawing a typed name with the host's text layout.

#include "platform/sdk/text_layout.h"
#include "plugin/app/app.h"
#include "plugin/base/bitmaps.h"
#include "plugin/entry/signature_sync.h"

namespace {

constexpr int kFullWidth = 528;
constexpr int kInitialsWidth = 361;
constexpr int kHeight = 266;
constexpr char kTypedFont[] = "Helvetica";
constexpr HostArgb kInk = 0xFF000000;

// The line is laid out in bounds as large as the picture, and its content rectangle centred.
void DrawFittedText(HostDevice device, HostFontMap map, const std::wstring& text, int width,
                    int height)
{
    const HostTextEditGuard edit(HostUtilEditNew());
    HostUtilEditInit(edit.get());
    HostUtilEditSetMultiLine(edit.get(), 0, 1);

    const int index =
        HostUtilFontMapFindFontA(map, text.front(), kTypedFont, 0, kFontCharsetDefault, 2, 0);
    HostUtilEditSetFontMap(edit.get(), map, index);
    HostUtilEditSetBounds(edit.get(),
                          {0, -static_cast<float>(height), static_cast<float>(width), 0}, 0, 0);
    HostUtilEditSetHorzAlign(edit.get(), kTextAlignCentre, 1);
    HostUtilEditSetVertAlign(edit.get(), kTextAlignCentre, 1);
    HostUtilEditSetAutoFit(edit.get(), 1);

    int charset = index == kNoFont ? kFontCharsetDefault : HostUtilFontMapGetCharset(map, index);
    int style = 0;
    if (index != kNoFont) {
        HostUtilFontMapGetFontStyle(map, index, &style, &charset);
        if (!HostUtilFontMapIsFontLoaded(map, index))
            HostUtilFontMapLoadFont(map, index);
    }
    const HostWordPropsGuard props(
        HostUtilWordPropsNew(index, 0, 0, 0, style, 0, 100, 0, 0, 0, 0, 0, 0, -1, 255));
    HostUtilEditSetText(edit.get(), text.c_str(), charset, nullptr, props.get());

    const HostWordRangeGuard range(HostUtilWordRangeNew());
    HostUtilEditGetWholeRange(edit.get(), range.get());
    const HostFloatRect box = HostUtilEditGetContentRect(edit.get());
    const HostMatrix matrix{1,
                            0,
                            0,
                            -1,
                            (static_cast<float>(width) - (box.right - box.left)) / 2,
                            (static_cast<float>(height) - (box.top - box.bottom)) / 2};
    HostUtilEditDraw(device, &matrix, edit.get(), kInk, 0, {}, 0, 0, range.get());
}

} // namespace

HostBitmapGuard RenderTypedSignature(const std::wstring& text, bool initials)
{
    const int width = initials ? kInitialsWidth : kFullWidth;
    HostBitmapGuard bitmap = CreateTransparentBitmap(width, kHeight);
    const HostPdfDoc doc = theApp.m_hBlankPdfParser
                               ? HostPdfParserGetDocument(theApp.m_hBlankPdfParser.get())
                               : nullptr;
    if (!bitmap || !doc || text.empty())
        return bitmap;

    const HostBitmapDeviceGuard device(HostBitmapDeviceNew());
    HostBitmapDeviceAttach(device.get(), bitmap.get(), 0);
    DrawFittedText(device.get(), HostUtilGetDocFontMap(doc), text, width, kHeight);
    return bitmap;
}
