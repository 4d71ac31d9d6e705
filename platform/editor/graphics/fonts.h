// The fonts that Windows has installed, and the outlines of text set in them. [any thread]

#pragma once

#include "platform/editor/graphics/gdi.h"
#include "platform/editor/graphics/path.h"

#include <string>
#include <string_view>

namespace editor {

struct FontFamily {
    std::wstring name;
    int charset = 0;
    int pitchAndFamily = 0;
};

// Those with outlines, in alphabetical order. Read once.
const std::vector<FontFamily>& InstalledFonts();

// Whatever the case, and with or without " Bold" and " Italic" at the end. Null when there is none.
const FontFamily* FindFontFamily(std::wstring_view name);

// What "Helvetica" stands for. Throws on a system without fonts.
const FontFamily& SansSerifFamily();

// One line at a font size of 1, beginning at the origin on its baseline, with y upwards.
struct TextOutline {
    Path path;
    float advance = 0;
    float ascent = 0;
    float descent = 0;
};

class Font {
public:
    // `style` holds kFontStyle flags.
    Font(const FontFamily& family, int style);

    // Takes the characters that this font lacks from other installed fonts.
    TextOutline Outline(std::wstring_view text) const;

private:
    bool Has(wchar_t character) const;
    std::optional<Font> FallbackFor(wchar_t character) const;
    void AppendRun(std::wstring_view run, TextOutline& line) const;

    int m_style;
    GdiObject<HFONT> m_font;
};

} // namespace editor
