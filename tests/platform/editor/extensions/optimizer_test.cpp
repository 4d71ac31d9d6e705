#include "platform/sdk/optimizer_table.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"

namespace {

using namespace test;

class Optimizer : public EditorTest {
protected:
    static HostHft Table()
    {
        return HostHftFindOrLoad(kOptimizerTableName, kOptimizerTableVersion, kOptimizerPluginName);
    }

    // Saved as the editor saves, after the optimizer when it is asked to.
    Path Save(const Path& in, const std::wstring& name, bool optimise)
    {
        const HostOpenedPdfDocGuard doc(HostPdfDocOpenFile(in.c_str(), ""));
        if (optimise) {
            EXPECT_TRUE(OptimizerExtOptimize(Table(), doc.get(), 0, 0));
        }
        Path out = m_folder / name;
        EXPECT_TRUE(HostPdfDocSaveAs(doc.get(), out.c_str(), kPdfSaveDefault, 0));
        return out;
    }

    // Each fixture holds a large picture that nothing draws: saved optimised, it is left out, and
    // the file is sound and looks as the original does. The optimised file.
    Path ExpectTrimmedAndTheSame(const Path& original)
    {
        const Path plain = Save(original, L"plain.pdf", false);
        const Path optimised = Save(original, L"optimised.pdf", true);
        EXPECT_GT(file_size(plain), 30'000u);
        EXPECT_LT(file_size(optimised), 10'000u);
        EXPECT_TRUE(IsSoundPdf(optimised));
        EXPECT_EQ(DifferingShare(RenderWithPoppler(original), RenderWithPoppler(optimised)), 0.0);
        return optimised;
    }
};

std::string Shading(const char* space, const char* coords, const char* from, const char* to)
{
    return std::string("<< /ShadingType 2 /ColorSpace ") + space + " /Coords [" + coords +
           "] /Function << /FunctionType 2 /Domain [0 1] /C0 [" + from + "] /C1 [" + to +
           "] /N 1 >> >>";
}

// One page whose resources hold a large picture that nothing draws, beside resources that only a
// form, a soft mask or an inline image of the page names, none with resources of its own. A form
// with resources of its own holds the large picture too, and a pattern names the page's /GS1 in
// its own resources.
Path WriteDrawingsPdf(const Path& file)
{
    FixtureExtras extras;
    extras.objects = {
        // 3: the page's resources
        "<< /XObject << /Fm0 4 0 R /Unused 5 0 R /Fm1 6 0 R >> "
        "/ExtGState << /GS0 << /ca 0.5 >> /GS1 << /ca 1 >> "
        "/GSm << /SMask << /S /Luminosity /G 7 0 R >> >> >> "
        "/ColorSpace << /CS0 [/Indexed /DeviceRGB 1 <FF000000FF00>] >> /Pattern << /P0 8 0 R >> "
        "/Shading << /Sh0 " +
            Shading("/DeviceRGB", "0 0 100 0", "1 0 0", "0 0 1") + " /Sh1 " +
            Shading("/DeviceGray", "50 0 250 0", "0", "1") +
            " >> "
            "/Font << /F << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>",
        // 4: a form that draws with the page's resources
        StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 100 100]",
                     "q 0 0 100 100 re W n /Sh0 sh Q /GS0 gs 0 0 1 rg 20 20 40 40 re f"),
        // 5
        NoisePictureObject(100, 7),
        // 6: a form with resources of its own, which it uses in part
        StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 100 100] "
                     "/Resources << /XObject << /Big 5 0 R /Dot 9 0 R >> >>",
                     "q 60 0 0 60 20 20 cm /Dot Do Q"),
        // 7: a soft mask
        StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 612 792] "
                     "/Group << /S /Transparency /CS /DeviceGray >>",
                     "q 50 300 200 100 re W n /Sh1 sh Q"),
        // 8
        StreamObject("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
                     "/BBox [0 0 20 20] /XStep 20 /YStep 20 "
                     "/Resources << /ExtGState << /GS1 << /ca 0.3 >> /GS2 << /ca 1 >> >> >>",
                     "/GS1 gs 1 0 0 rg 0 0 10 10 re f"),
        // 9
        NoisePictureObject(4, 11),
    };
    const std::string content = "q 1 0 0 1 50 550 cm /Fm0 Do Q\n"
                                "q 1 0 0 1 300 550 cm /Fm1 Do Q\n"
                                "q /GSm gs 0 0.6 0 rg 50 300 200 100 re f Q\n"
                                "q /Pattern cs /P0 scn 300 300 200 100 re f Q\n"
                                "q 200 0 0 100 50 100 cm BI /W 2 /H 1 /BPC 8 /CS /CS0 ID " +
                                std::string("\0\1", 2) + " EI Q\n" + TextContent("Shared");
    return WritePdf(file, {{content, "/Resources 3 0 R"}}, extras);
}

TEST_F(Optimizer, WhatNothingDrawsIsLeftOutAndThePageLooksTheSame)
{
    const Path optimised = ExpectTrimmedAndTheSame(WriteDrawingsPdf(m_folder / L"drawings.pdf"));
    EXPECT_EQ(PageTexts(optimised), std::vector<std::string>{"Shared"});
}

// The engine may draw more than can be read for sure: a part of the content or an appearance that
// does not load may name the picture all the same, and the content goes on after an inline image
// whose data runs up to its end.
TEST_F(Optimizer, WhatTheContentMayStillDrawKeepsItsResources)
{
    FixtureExtras extras;
    extras.objects = {
        // 3
        "<< /XObject << /Im0 4 0 R >> "
        "/Font << /F << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>",
        // 4
        NoisePictureObject(100, 7),
        // 5
        StreamObject("", TextContent("Shared")),
    };
    const auto drawsAfterInlineImage = [](const std::string& dataAndEnd) {
        return "q 20 0 0 10 50 100 cm BI /W 2 /H 1 /BPC 8 /CS /G ID " + dataAndEnd +
               " Q q 300 0 0 300 150 300 cm /Im0 Do Q";
    };
    const struct {
        const char* what;
        const char* entries;
        std::string content;
    } cases[] = {
        {"a part that does not load", "/Contents [5 0 R 99 0 R]", ""},
        {"content that does not load", "/Contents 99 0 R", ""},
        {"an appearance that does not load",
         "/Annots [<< /Type /Annot /Subtype /Stamp /Rect [50 50 150 150] /AP << /N 99 0 R >> >>]",
         ""},
        {"data up to its end", "", drawsAfterInlineImage(std::string("\1\2\3", 3) + "EI")},
        {"no end of its data", "", drawsAfterInlineImage(std::string("\1\2", 2))},
    };
    for (const auto& [what, entries, content] : cases) {
        SCOPED_TRACE(what);
        const Path original =
            WritePdf(m_folder / L"unsure.pdf",
                     {{content, std::string("/Resources 3 0 R ") + entries}}, extras);
        const Path optimised = Save(original, L"optimised.pdf", true);
        EXPECT_GT(file_size(optimised), 30'000u);
        EXPECT_EQ(PageTexts(optimised), PageTexts(original));
        EXPECT_EQ(DifferingShare(RenderWithPoppler(original), RenderWithPoppler(optimised)), 0.0);
    }
}

constexpr char kHelvetica[] = "/F << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// Device colours that a page and a form with resources of its own paint, in default colour spaces
// that change them: the content names none of those spaces.
Path WriteDefaultSpacesPdf(const Path& file)
{
    const std::string swapped = "[/DeviceN [/A /B /C] /DeviceRGB 5 0 R]";
    FixtureExtras extras;
    extras.objects = {
        // 3: the page's resources
        "<< /ColorSpace << /DefaultRGB " + swapped +
            " /DefaultGray [/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma 0.5 >>] "
            "/DefaultCMYK [/DeviceN [/C /M /Y /K] /DeviceRGB 6 0 R] >> "
            "/XObject << /Fm0 4 0 R /Unused 7 0 R >> /Font << " +
            kHelvetica + " >> >>",
        // 4
        StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 100 100] "
                     "/Resources << /ColorSpace << /DefaultRGB " +
                         swapped + " >> >>",
                     "0 1 0 rg 0 0 100 100 re f"),
        // 5: the colours turned round
        StreamObject("/FunctionType 4 /Domain [0 1 0 1 0 1] /Range [0 1 0 1 0 1]", "{ 3 1 roll }"),
        // 6: the black left out
        StreamObject("/FunctionType 4 /Domain [0 1 0 1 0 1 0 1] /Range [0 1 0 1 0 1]", "{ pop }"),
        // 7
        NoisePictureObject(100, 7),
    };
    const std::string content = "1 0 0 rg 50 500 100 100 re f\n"
                                "0.1 g 200 500 100 100 re f\n"
                                "0 0 1 0 k 350 500 100 100 re f\n"
                                "q 1 0 0 1 50 300 cm /Fm0 Do Q\n" +
                                TextContent("Defaults");
    return WritePdf(file, {{content, "/Resources 3 0 R"}}, extras);
}

// A stamp, a note and a box shown in its "On" state, whose appearances have no resources of their
// own: they draw a picture, a font and a form from the page's resources, which its content never
// names, and the form a shading.
Path WriteAnnotatedPdf(const Path& file)
{
    const auto form = [](const char* box, const std::string& content) {
        return StreamObject(std::string("/Type /XObject /Subtype /Form /BBox [") + box + "]",
                            content);
    };
    const auto annotation = [](const char* subtype, const char* rect, const char* entries) {
        return std::string("<< /Type /Annot /Subtype /") + subtype + " /Rect [" + rect + "] " +
               entries + " >>";
    };
    FixtureExtras extras;
    extras.objects = {
        // 3: the page's resources
        std::string("<< /XObject << /Im0 4 0 R /Fm0 5 0 R /Unused 6 0 R >> "
                    "/Font << ") +
            kHelvetica +
            " /Fn << /Type /Font /Subtype /Type1 /BaseFont /Courier >> >> "
            "/Shading << /Sh0 " +
            Shading("/DeviceRGB", "0 0 100 0", "1 0 0", "0 0 1") + " >> >>",
        // 4
        NoisePictureObject(4, 3),
        // 5
        form("0 0 100 80", "/Sh0 sh"),
        // 6
        NoisePictureObject(100, 7),
        // 7
        annotation("Stamp", "50 500 250 600", "/AP << /N 10 0 R >>"),
        // 8
        annotation("FreeText", "300 500 500 560", "/AP << /N 11 0 R >>"),
        // 9
        annotation("Square", "50 300 150 380", "/AS /On /AP << /N << /On 12 0 R /Off 13 0 R >> >>"),
        // 10
        form("0 0 200 100", "q 200 0 0 100 0 0 cm /Im0 Do Q"),
        // 11
        form("0 0 200 60", "BT /Fn 24 Tf 5 20 Td (Note) Tj ET"),
        // 12
        form("0 0 100 80", "/Fm0 Do"),
        // 13
        form("0 0 100 80", "0 1 0 rg 0 0 100 80 re f"),
    };
    return WritePdf(
        file, {{TextContent("Annotated"), "/Resources 3 0 R /Annots [7 0 R 8 0 R 9 0 R]"}}, extras);
}

// A graphics state sets a Type 3 font without resources of its own, whose glyph draws a picture
// from the page's resources.
Path WriteStateFontPdf(const Path& file)
{
    const std::string resources = "<< /ExtGState << /GS0 << /Font [4 0 R 40] >> >> "
                                  "/XObject << /Im0 5 0 R /Unused 7 0 R >> >>";
    const std::string font = "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] "
                             "/FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /a 6 0 R >> "
                             "/Encoding << /Differences [97 /a] >> /FirstChar 97 /LastChar 97 "
                             "/Widths [1000] >>";
    FixtureExtras extras;
    extras.objects = {
        // 3
        resources,
        // 4: a glyph for "a"
        font,
        // 5
        NoisePictureObject(4, 3),
        // 6
        StreamObject("", "1000 0 d0 q 900 0 0 900 0 0 cm /Im0 Do Q"),
        // 7
        NoisePictureObject(100, 7),
    };
    return WritePdf(file, {{"q /GS0 gs BT 100 500 Td (aa) Tj ET Q", "/Resources 3 0 R"}}, extras);
}

TEST_F(Optimizer, WhatIsDrawnWithoutItsNameInTheContentIsKept)
{
    const struct {
        const wchar_t* name;
        Path (*write)(const Path&);
    } cases[] = {
        {L"default spaces.pdf", WriteDefaultSpacesPdf},
        {L"annotated.pdf", WriteAnnotatedPdf},
        {L"state font.pdf", WriteStateFontPdf},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        ExpectTrimmedAndTheSame(write(m_folder / name));
    }
}

TEST_F(Optimizer, PlainStreamsAreCompressedInMemory)
{
    std::string lines;
    for (int y = 100; y < 700; y += 30)
        lines += TextContent("A line of text that is stored plainly", 72, y);
    const Path original = WritePdf(m_folder / L"text.pdf", {{lines}});
    const HostOpenedPdfDocGuard doc(HostPdfDocOpenFile(original.c_str(), ""));
    const auto contents = [&] {
        return HostPdfDictGetDict(HostPdfDocGetPageDict(doc.get(), 0), "Contents");
    };
    ASSERT_FALSE(HostPdfDictHasKey(contents(), "Filter"));
    ASSERT_TRUE(OptimizerExtOptimize(Table(), doc.get(), 0, 0));
    EXPECT_TRUE(HostPdfDictHasKey(contents(), "Filter"));
    EXPECT_FALSE(OptimizerExtOptimize(Table(), doc.get(), 1, 0));
}

} // namespace
