#include "platform/editor/graphics/fonts.h"

#include "platform/editor/core/operations.h"
#include "platform/editor/core/strings.h"
#include "platform/sdk/text_layout.h"

#include <usp10.h>

#include <algorithm>
#include <cwctype>
#include <mutex>

namespace editor {
namespace {

// Outlines come from GDI in whole pixels, so they are taken at a size where that is exact.
constexpr int kOutlineSize = 2048;
constexpr float kOutlineUnit = 1.0f / kOutlineSize;
constexpr WORD kMissingGlyph = 0xFFFF;

constexpr const wchar_t* kSansSerifNames[] = {L"Helvetica", L"Arial", L"Liberation Sans",
                                              L"Segoe UI", L"DejaVu Sans"};

// Outlines are made one thread at a time. Shaping one face on two threads at once corrupts the heap
// under Wine, even with a font handle and a context for each thread: what the shaper keeps of a
// face is shared by all its users, and not locked. Threads meet on the same faces all the time,
// since a font is shared by all who set text in it and the fallbacks are the same few for all.
std::mutex g_outlining;

int CompareNames(std::wstring_view a, std::wstring_view b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), /*bIgnoreCase=*/TRUE);
}

const FontFamily* FindExactly(std::wstring_view name, const std::vector<FontFamily>& families)
{
    const auto found = std::ranges::find_if(families, [&](const FontFamily& family) {
        return CompareNames(family.name, name) == CSTR_EQUAL;
    });
    return found == families.end() ? nullptr : &*found;
}

// Called once for each character set of a family. A name with "@" is a font for vertical text.
int CALLBACK AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM list)
{
    auto& families = *reinterpret_cast<std::vector<FontFamily>*>(list);
    if (!(type & RASTER_FONTTYPE) && font->lfCharSet != OEM_CHARSET &&
        font->lfFaceName[0] != L'@' && !FindExactly(font->lfFaceName, families))
        families.push_back({font->lfFaceName, font->lfCharSet, font->lfPitchAndFamily});
    return TRUE;
}

std::vector<FontFamily> ListFamilies()
{
    std::vector<FontFamily> families;
    LOGFONTW any{.lfCharSet = DEFAULT_CHARSET};
    EnumFontFamiliesExW(MemoryDc().get(), &any, AddFamily, reinterpret_cast<LPARAM>(&families), 0);
    std::ranges::sort(families, [](const FontFamily& a, const FontFamily& b) {
        return CompareNames(a.name, b.name) == CSTR_LESS_THAN;
    });
    return families;
}

// The plain sans-serif fonts first, and no symbol fonts, which have a picture for every letter.
std::vector<const FontFamily*> FallbackOrder()
{
    std::vector<const FontFamily*> order;
    for (const wchar_t* name : kSansSerifNames) {
        if (const FontFamily* family = FindExactly(name, InstalledFonts()))
            order.push_back(family);
    }
    for (const FontFamily& family : InstalledFonts()) {
        if (family.charset != SYMBOL_CHARSET)
            order.push_back(&family);
    }
    return order;
}

// Joins accents to their letters, so that both come from one font, and blanks control characters.
std::wstring Printable(std::wstring_view text)
{
    std::wstring folded(text);
    const int size = static_cast<int>(text.size());
    if (const int length = FoldStringW(MAP_PRECOMPOSED, text.data(), size, folded.data(), size))
        folded.resize(static_cast<size_t>(length));
    std::ranges::replace_if(
        folded, [](wchar_t c) { return c < L' '; }, L' ');
    return folded;
}

// A run as Uniscribe shapes it: in its reading direction, with joined forms and ligatures.
class ShapedRun {
public:
    ShapedRun(HDC dc, std::wstring_view text)
    {
        const int length = static_cast<int>(text.size());
        if (FAILED(ScriptStringAnalyse(dc, text.data(), length, 2 * length + 16, -1, SSA_GLYPHS, 0,
                                       nullptr, nullptr, nullptr, nullptr, nullptr, &m_analysis)))
            throw std::runtime_error("the text could not be shaped");
    }
    ShapedRun(const ShapedRun&) = delete;
    ShapedRun& operator=(const ShapedRun&) = delete;
    ~ShapedRun() { ScriptStringFree(&m_analysis); }

    int Width() const { return ScriptString_pSize(m_analysis)->cx; }
    void Draw() const { ScriptStringOut(m_analysis, 0, 0, 0, nullptr, 0, 0, FALSE); }

private:
    SCRIPT_STRING_ANALYSIS m_analysis = nullptr;
};

Path ReadGdiPath(HDC dc)
{
    const int count = std::max(GetPath(dc, nullptr, nullptr, 0), 0);
    std::vector<POINT> points(static_cast<size_t>(count));
    std::vector<BYTE> types(points.size());
    GetPath(dc, points.data(), types.data(), count);
    static_assert(PT_MOVETO == kPathMoveTo && PT_LINETO == kPathLineTo &&
                  PT_BEZIERTO == kPathBezierTo);
    Path path;
    for (size_t i = 0; i < points.size(); ++i) {
        path.points.push_back({{static_cast<float>(points[i].x), static_cast<float>(points[i].y)},
                               types[i] & ~PT_CLOSEFIGURE});
    }
    return path;
}

} // namespace

const std::vector<FontFamily>& InstalledFonts()
{
    static const std::vector<FontFamily> families = ListFamilies();
    return families;
}

const FontFamily* FindFontFamily(std::wstring_view name)
{
    if (const FontFamily* family = FindExactly(name, InstalledFonts()))
        return family;
    for (const std::wstring_view style : {L" Italic", L" Bold"}) {
        if (name.ends_with(style))
            return FindFontFamily(name.substr(0, name.size() - style.size()));
    }
    return CompareNames(name, kSansSerifNames[0]) == CSTR_EQUAL ? &SansSerifFamily() : nullptr;
}

const FontFamily& SansSerifFamily()
{
    return *FallbackOrder().at(0);
}

Font::Font(const FontFamily& family, int style)
    : m_style(style),
      m_font(CreateFontW(-kOutlineSize, 0, 0, 0, style & kFontStyleBold ? FW_BOLD : FW_NORMAL,
                         (style & kFontStyleItalic) != 0, FALSE, FALSE,
                         static_cast<DWORD>(family.charset), OUT_OUTLINE_PRECIS,
                         CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                         family.name.c_str()))
{
    if (!m_font)
        throw std::runtime_error("the font could not be loaded");
}

TextOutline Font::Outline(std::wstring_view text) const
{
    const std::lock_guard lock(g_outlining);
    const std::wstring printable = Printable(text);
    TextOutline line;
    for (auto start = printable.begin(); start != printable.end();) {
        const std::optional<Font> fallback = Has(*start) ? std::nullopt : FallbackFor(*start);
        // Blanks and marks stay in a fallback's run, or right-to-left words would change places.
        const auto continuesRun = [&](wchar_t c) {
            if (!fallback)
                return Has(c) || IS_LOW_SURROGATE(c);
            return fallback->Has(c) && (!Has(c) || !std::iswalnum(c));
        };
        const auto end = std::find_if_not(start + 1, printable.end(), continuesRun);
        (fallback ? *fallback : *this).AppendRun({start, end}, line);
        start = end;
    }
    return line;
}

bool Font::Has(wchar_t character) const
{
    WORD glyph = kMissingGlyph;
    GetGlyphIndicesW(MemoryDc(m_font.get()).get(), &character, 1, &glyph,
                     GGI_MARK_NONEXISTING_GLYPHS);
    return glyph != kMissingGlyph;
}

std::optional<Font> Font::FallbackFor(wchar_t character) const
{
    if (IS_HIGH_SURROGATE(character))
        return std::nullopt;
    for (const FontFamily* family : FallbackOrder()) {
        Font font(*family, m_style);
        if (font.Has(character))
            return font;
    }
    return std::nullopt;
}

void Font::AppendRun(std::wstring_view run, TextOutline& line) const
{
    const MemoryDc dc(m_font.get());
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextAlign(dc.get(), TA_BASELINE);
    const ShapedRun shaped(dc.get(), run);
    BeginPath(dc.get());
    shaped.Draw();
    EndPath(dc.get());
    line.path.Append(ReadGdiPath(dc.get()), {kOutlineUnit, 0, 0, -kOutlineUnit, line.advance, 0});
    line.advance += static_cast<float>(shaped.Width()) * kOutlineUnit;

    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    line.ascent = std::max(line.ascent, static_cast<float>(metrics.tmAscent) * kOutlineUnit);
    line.descent = std::max(line.descent, static_cast<float>(metrics.tmDescent) * kOutlineUnit);
}

HOST_IMPLEMENTATION(int, HostUtilGetFontCount, ())
{
    return static_cast<int>(InstalledFonts().size());
}

HOST_IMPLEMENTATION(int, HostUtilGetFontName, (int index, HostWideString* face))
{
    Use(*face) = InstalledFonts().at(static_cast<size_t>(index)).name;
    return true;
}

} // namespace editor
