#include "creation/sign_preview_page.h"

#include "platform/sdk/app.h"
#include "platform/sdk/device.h"
#include "platform/sdk/matrix.h"
#include "platform/sdk/text_layout.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/dpi.h"
#include "plugin/base/resources.h"
#include "resources/resource.h"

using namespace TesselLib;

namespace {

// Room left free around the text, at 96 DPI.
constexpr int kTextMarginX = 10;
constexpr int kTextMarginY = 5;
constexpr wchar_t kFaceWhenNone[] = L"Lucida Handwriting Italic";

bool IsArabic(wchar_t c)
{
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The one-page document whose font map lays out the text, for as long as it lives.
class FontDocument {
public:
    FontDocument()
    {
        const std::string_view bytes = GetResourceBytes(L"PDF", IDR_BLANK_PDF);
        if (!bytes.empty() &&
            HostPdfParserOpenMemory(m_parser.get(), bytes.data(),
                                    static_cast<uint32_t>(bytes.size()), 0) == kPdfOpened)
            m_doc = HostPdfParserGetDocument(m_parser.get());
    }
    ~FontDocument()
    {
        if (m_doc)
            HostUtilReleaseDocFontMap(m_doc);
    }
    FontDocument(const FontDocument&) = delete;
    FontDocument& operator=(const FontDocument&) = delete;

    HostFontMap Map() const { return m_doc ? HostUtilGetDocFontMap(m_doc) : nullptr; }

private:
    HostPdfParserGuard m_parser{HostPdfParserNew()};
    HostPdfDoc m_doc = nullptr;
};

int FontStyleOf(const std::wstring& face)
{
    int style = 0;
    if (face.find(L"Bold") != std::wstring::npos)
        style |= kFontStyleBold;
    if (face.find(L"Italic") != std::wstring::npos)
        style |= kFontStyleItalic;
    return style;
}

} // namespace

std::wstring ToArabicIndicDigits(const std::wstring& text)
{
    if (text.empty() || !(IsAsciiDigit(text[0]) || IsArabic(text[0])))
        return text;
    std::wstring result;
    size_t i = 0;
    for (; i < text.size() && (IsAsciiDigit(text[i]) || IsArabic(text[i])); ++i)
        result += IsAsciiDigit(text[i]) ? static_cast<wchar_t>(text[i] + 0x630) : text[i];
    return result + text.substr(i);
}

void CSignPreviewPage::SetTypedText(const std::wstring& text)
{
    m_owner.CloseColorPicker();
    if (m_nMode & kPreviewEditing)
        m_nMode = kPreviewType;
    else if (!(m_nMode & kPreviewType))
        return;
    const std::wstring shown = HostAppIsRightToLeft() ? ToArabicIndicDigits(text) : text;
    if (shown == m_strTypedText)
        return;
    m_strTypedText = shown;
    if (m_strTypedText.empty()) {
        ShowFirstPage(true);
        UpdateFirstPage();
    } else {
        if (m_bFirstPageShown)
            ShowFirstPage(false);
        m_pStack->Update();
    }
}

void CSignPreviewPage::SetFontName(const std::wstring& fontName)
{
    if (fontName.empty())
        return;
    m_strFontName = fontName;
    if (!m_strTypedText.empty())
        m_pStack->Update();
}

void CSignPreviewPage::SetTypedTextColor(COLORREF color)
{
    m_crTextColor = color;
    if (!m_strTypedText.empty() || !(m_nMode & kPreviewType))
        m_pStack->Update();
}

HostBitmapGuard CSignPreviewPage::RenderTypedText(Size size) const
{
    if (m_strTypedText.empty() || size.width <= 0 || size.height <= 0)
        return {};
    const float width = static_cast<float>(size.width - 2 * ScaleForDpi(kTextMarginX));
    const float height = static_cast<float>(size.height - 2 * ScaleForDpi(kTextMarginY));
    const FontDocument fonts;
    const HostFontMap map = fonts.Map();
    if (!map || width <= 0 || height <= 0)
        return {};

    const std::wstring face = m_strFontName.empty() ? kFaceWhenNone : m_strFontName;
    int style = FontStyleOf(face);
    int font = HostUtilFontMapFindFont(map, m_strTypedText[0], face.c_str(), style,
                                       kFontCharsetDefault, 2, 0);
    if (font == kNoFont)
        font = HostUtilFontMapFindFont(map, m_strTypedText[0], kFallbackFontName, style,
                                       kFontCharsetDefault, 2, 0);

    const HostTextEditGuard edit(HostUtilEditNew());
    HostUtilEditInit(edit.get());
    HostUtilEditSetMultiLine(edit.get(), 0, 1);
    HostUtilEditSetFontMap(edit.get(), map, font);
    HostUtilEditSetBounds(edit.get(), {0, -height, width, 0}, 0, 0);
    HostUtilEditSetHorzAlign(edit.get(), kTextAlignCentre, 0);
    HostUtilEditSetVertAlign(edit.get(), kTextAlignCentre, 1);
    HostUtilEditSetAutoFit(edit.get(), 1);
    int charset = kFontCharsetDefault;
    if (font != kNoFont) {
        HostUtilFontMapGetFontStyle(map, font, &style, &charset);
        if (!HostUtilFontMapIsFontLoaded(map, font))
            HostUtilFontMapLoadFont(map, font);
    }
    const HostWordPropsGuard props(HostUtilWordPropsNew(font, 0.0f, 0, 0, style, 0.0f, 100.0f, 0.0f,
                                                        0.0f, 0, 0, 0.0f, 0.0f, -1, 255));
    HostUtilEditSetText(edit.get(), m_strTypedText.c_str(), charset, nullptr, props.get());

    // Fit the laid-out line into the box, keeping its proportions.
    const HostFloatRect content = HostUtilEditGetContentRect(edit.get());
    const float contentWidth = content.right - content.left;
    const float contentHeight = content.top - content.bottom;
    if (contentWidth <= 0 || contentHeight <= 0)
        return {};
    const float sx = width / contentWidth;
    const float sy = height / contentHeight;
    const float scale = sx > sy ? sy : sx;
    const float ox = sx > sy ? (width - sy * contentWidth) * 0.5f : 0;
    const float oy = sx > sy ? 0 : (height - sx * contentHeight) * 0.5f;
    HostMatrix matrix{scale, 0, 0, -scale, 0, 0};
    HostMatrixTranslate(&matrix, ox + static_cast<float>(ScaleForDpi(kTextMarginX)),
                        oy + static_cast<float>(ScaleForDpi(kTextMarginY)));

    HostBitmapGuard picture = CreateTransparentBitmap(size.width, size.height);
    if (!picture)
        return {};
    const HostDeviceGuard device(HostDeviceNew());
    HostBitmapDeviceAttach(device.get(), picture.get(), 0);
    const HostWordRangeGuard range(HostUtilWordRangeNew());
    HostUtilEditGetWholeRange(edit.get(), range.get());
    HostUtilEditDraw(device.get(), &matrix, edit.get(),
                     HostColorArgbEncode(kAlphaOpaque, m_crTextColor), 0, {0, 0, 0, 0}, 0, 0,
                     range.get());
    return picture;
}
