/*
 * Paints a static control as either a PNG picture or a block of wrapped text, and passes on its
 * clicks. DrawItem picks the branch by the draw mode. The picture is loaded at the first paint and
 * kept until the window is destroyed. The text is split and measured anew at each paint, after the
 * control's own font is selected, so that widths match what is drawn.
 */
#include "commands/png_static.h"

#include "platform/sdk/language.h"
#include "plugin/base/dpi.h"
#include "plugin/base/resources.h"
#include "plugin/base/scope_exit.h"
#include "plugin/base/text.h"

#include <objidl.h>
#include <shlwapi.h>

#include <gdiplus.h>

#include <iterator>

namespace {

constexpr int kLineGap = 10;
constexpr int kPointsPerInch = 72;
constexpr wchar_t kLastLatin1 = 0xFF;

// The image holds on to the stream, and the stream has its own copy of the bytes.
std::unique_ptr<Gdiplus::Image> LoadPngResource(int id)
{
    const std::string_view png = GetResourceBytes(L"PNG", id);
    IStream* stream =
        SHCreateMemStream(reinterpret_cast<const BYTE*>(png.data()), static_cast<UINT>(png.size()));
    if (!stream)
        return nullptr;
    const ScopeExit release([&] { stream->Release(); });
    return std::make_unique<Gdiplus::Image>(stream);
}

// Counts the leading characters whose widths add up to no more than `width`; an exact fit counts.
// With width 25 and characters of 10 the rest goes 15, 5, -5, which gives 2.
size_t CountFitting(std::wstring_view text, int width, const std::function<int(wchar_t)>& widthOf)
{
    size_t count = 0;
    while (count < text.size() && (width -= widthOf(text[count])) >= 0)
        ++count;
    return count;
}

} // namespace

CPNGStatic::CPNGStatic() : m_nLineGap(ScaleForDpi(kLineGap)) {}

// Defined here because the header only declares Gdiplus::Image, and unique_ptr needs the complete
// type to delete it.
CPNGStatic::~CPNGStatic() = default;

void CPNGStatic::SetFontSize(int points, bool bold)
{
    m_nFontSize = points;
    m_bBold = bold;
    // Size and weight are baked into the font, so it is dropped and the next text paint builds a
    // new one.
    m_font.reset();
}

std::vector<std::wstring> CPNGStatic::WrapTextLines(std::wstring_view text, int width,
                                                    const std::function<int(wchar_t)>& widthOf)
{
    std::vector<std::wstring> lines;
    while (!text.empty()) {
        // At least one character is taken even if it is wider than the line; otherwise nothing
        // would be removed from `text` and the loop would not end.
        const std::wstring_view head =
            text.substr(0, std::max<size_t>(CountFitting(text, width, widthOf), 1));
        const bool splitsWord =
            head.size() < text.size() && text[head.size()] != L' ' && head.back() <= kLastLatin1;
        const size_t blank = head.rfind(L' ');
        // With characters of 10 and width 80, "hello world" gives the head "hello wo"; the blank
        // at 5 makes the line "hello" and leaves "world". A blank at 0 is passed over, as it would
        // give an empty line.
        const bool atBlank = splitsWord && blank != head.npos && blank > 0;

        lines.emplace_back(atBlank ? head.substr(0, blank) : head);
        text.remove_prefix(atBlank ? blank + 1 : head.size());
    }
    return lines;
}

void CPNGStatic::DrawItem(const DRAWITEMSTRUCT& item)
{
    if (m_drawMode == DrawMode::Image)
        DrawPng(item.hDC, item.rcItem);
    else
        DrawTextBlock(item.hDC, item.rcItem);
}

void CPNGStatic::DrawPng(HDC dc, const RECT& rect)
{
    // A new m_nResourceId has no effect while an image is held. A failed load is tried again at
    // the next paint.
    if (!m_pImage)
        m_pImage = LoadPngResource(m_nResourceId);
    if (!m_pImage)
        return;
    const int width = m_bStretch ? rect.right - rect.left : static_cast<int>(m_pImage->GetWidth());
    const int height =
        m_bStretch ? rect.bottom - rect.top : static_cast<int>(m_pImage->GetHeight());

    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeNone);
    graphics.DrawImage(m_pImage.get(), 0, 0, width, height);
}

void CPNGStatic::DrawTextBlock(HDC dc, RECT rect)
{
    const int saved = SaveDC(dc);
    // Puts the caller's font, colour and background mode back, so the DC does not keep m_font
    // selected after this paint.
    const ScopeExit restore([&] { RestoreDC(dc, saved); });
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, m_clrText);
    if (m_nFontSize != kKeepFontSize)
        SelectOwnFont(dc);

    // With DT_VCENTER, DrawTextW returns the distance from rect.top to the bottom of the drawn
    // text, so the next line starts below it plus the gap.
    for (const std::wstring& line : GetLines(dc, rect.right - rect.left))
        rect.top += DrawTextW(dc, line.c_str(), -1, &rect, m_nFormat) + m_nLineGap;
}

void CPNGStatic::SelectOwnFont(HDC dc)
{
    if (!m_font) {
        LOGFONTW font{};
        GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
        HostLangApplyUIFont(&font);
        // Set after the host's call so that this size and weight win. The negative value asks for
        // character height: 12 points at 96 dpi give -16.
        font.lfHeight = -MulDiv(m_nFontSize, GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
        font.lfWeight = m_bBold ? FW_BOLD : FW_NORMAL;
        m_font.emplace(font);
    }
    SelectObject(dc, *m_font);
}

std::vector<std::wstring> CPNGStatic::TextLines(std::wstring_view text, UINT format, int width,
                                                const std::function<int(wchar_t)>& widthOf)
{
    std::vector<std::wstring> pieces = SplitLines(text);
    // DrawTextW then wraps each piece inside the rectangle itself.
    if (format & DT_WORDBREAK)
        return pieces;
    std::vector<std::wstring> lines;
    for (const std::wstring& piece : pieces) {
        std::vector<std::wstring> wrapped = WrapTextLines(piece, width, widthOf);
        lines.insert(lines.end(), std::make_move_iterator(wrapped.begin()),
                     std::make_move_iterator(wrapped.end()));
    }
    return lines;
}

std::vector<std::wstring> CPNGStatic::GetLines(HDC dc, int width) const
{
    return TextLines(m_strText, m_nFormat, width, [dc](wchar_t character) {
        SIZE size{};
        GetTextExtentPoint32W(dc, &character, 1, &size);
        return size.cx;
    });
}

void CPNGStatic::OnMouseMove(UINT, POINT)
{
    if (!m_bShowHand)
        return;
    // A shared system cursor, which must not be destroyed.
    if (!m_hHandCursor)
        m_hHandCursor = LoadCursorW(nullptr, IDC_HAND);
    SetCursor(m_hHandCursor);
}

void CPNGStatic::OnLButtonDown(UINT flags, POINT point)
{
    if (m_pfnOnClick)
        m_pfnOnClick(flags, point);
}

void CPNGStatic::OnDestroy()
{
    // Frees the GDI+ object with the window, since the C++ object may live on until after GDI+ is
    // shut down.
    m_pImage.reset();
}
