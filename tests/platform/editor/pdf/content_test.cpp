/*
 * Reads the objects of a PDF page, replaces two of its images and checks the saved file with
 * another renderer. The fixture writes a file of two like pages that share their resources, then
 * loads and parses the first and gathers its objects in painting order. Tests reach an object by
 * its place in that list, so Write and the indexes must change together. GenerateAndSave turns the
 * altered objects back into page content and saves the document, and ImageColors samples the
 * result.
 */
#include "platform/sdk/pdf_content.h"
#include "plugin/base/pdf_file.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"

namespace {

using namespace test;
using testing::ElementsAre;

constexpr HostArgb kRed = 0xFFFF0000;
constexpr HostArgb kGreen = 0xFF00FF00;
constexpr HostArgb kBlue = 0xFF0000FF;

// Over a blue ground, from left to right: a red image with a soft mask, a stencil, an inline image.
class PdfContent : public EditorTest {
protected:
    PdfContent()
    {
        // A page must be loaded and parsed before it has objects to list. Here 0 is the path, 1
        // the text, 2 the red image, 3 the stencil and 4 the inline image.
        HostPdfPageLoad(m_page.get(), m_file.doc(), m_file.Page(0), 1);
        HostPdfPageParseContent(m_page.get(), nullptr);
        for (HostPagePosition at = HostPdfPageGetFirstObjectPosition(m_page.get());
             at != kPagePositionEnd; at = HostPdfPageGetNextObjectPosition(m_page.get(), at))
            m_objects.push_back(HostPdfPageGetObjectAt(m_page.get(), at));
    }

    Path Write() const
    {
        // The two indirect images and the soft mask are 2 by 1 pixels, so a left and a right half
        // can be told apart.
        const std::string image = "/Subtype /Image /Width 2 /Height 1 /Filter /ASCIIHexDecode ";
        // The first cm scales to 100 points. Later ones move by one unit of that scale, so the
        // images start at 0, 100 and 200. Yellow is set between q and Q and undone by Q, which
        // leaves green as the fill colour of the stencil.
        const FixturePage page{"0 0 1 rg 0 0 300 200 re f 0 g " + TextContent("Text", 10, 150) +
                                   "q 100 0 0 100 0 0 cm /Red Do 1 0 0 1 1 0 cm"
                                   " 0 1 0 rg q 1 1 0 rg Q /Stencil Do 1 0 0 1 1 0 cm"
                                   " BI /W 1 /H 1 /BPC 8 /CS /G /F /AHx ID 00> EI Q",
                               "/MediaBox [0 0 300 200] /Resources 3 0 R"};
        // The extra objects count from 3: resources, red image, soft mask, stencil. The mask FF00
        // shows the left pixel and hides the right. The stencil's 40 begins with the bits 0 and 1,
        // and a 0 paints.
        return WritePdf(
            m_folder / L"in.pdf", {page, page},
            {"",
             {"<< /XObject << /Red 4 0 R /Stencil 6 0 R >> /Font << /F << /Type /Font "
              "/Subtype /Type1 /BaseFont /Helvetica >> >> >>",
              StreamObject(image + "/BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask 5 0 R",
                           "FF0000FF0000>"),
              StreamObject(image + "/BitsPerComponent 8 /ColorSpace /DeviceGray", "FF00>"),
              StreamObject(image + "/ImageMask true", "40>")}});
    }

    Path GenerateAndSave()
    {
        // Start and Continue must both succeed before the save, or the file would not hold the new
        // content. A second call overwrites out.pdf.
        const HostPdfPageGeneratorGuard generator(HostPdfPageGeneratorNew(m_page.get()));
        EXPECT_TRUE(HostPdfPageGeneratorStart(generator.get(), nullptr));
        EXPECT_TRUE(HostPdfPageGeneratorContinue(generator.get(), nullptr));
        Path out = m_folder / L"out.pdf";
        EXPECT_TRUE(HostPdfDocSaveAs(m_file.doc(), out.c_str(), kPdfSaveDefault, 0));
        EXPECT_TRUE(IsSoundPdf(out));
        return out;
    }

    // The page is declared after the file it belongs to, so it is destroyed first.
    const PdfFile m_file{Write()};
    const HostPdfPageGuard m_page{HostPdfPageNew()};
    std::vector<HostPageObj> m_objects;
};

// The middles of the left and the right half of each image.
std::vector<HostArgb> ImageColors(const Path& file, int pageIndex)
{
    const editor::Bitmap page = RenderWithPoppler(file, pageIndex);
    std::vector<HostArgb> colors;
    // Gives six colours, at 25, 75 and so on to 275. The page is 200 high and the images fill its
    // lower half, so row 150 from the top runs through their middle.
    for (int x = 25; x < 300; x += 50)
        colors.push_back(page.Pixel(x, 150));
    return colors;
}

TEST_F(PdfContent, ObjectsComeInOrderWithTheirPixelsAndColours)
{
    std::vector<HostPageObjType> types;
    types.reserve(m_objects.size());
    for (const HostPageObj object : m_objects)
        types.push_back(HostPageObjGetType(object));
    // Asserted, because the lines below index into the list.
    ASSERT_THAT(types, ElementsAre(kPageObjPath, kPageObjText, kPageObjImage, kPageObjImage,
                                   kPageObjImage));

    HostBitmapGuard mask;
    const HostBitmapGuard red(
        HostPdfImageLoadDib(HostImageObjGetImage(m_objects[2]), mask.put(), nullptr, 0, 0, 0));
    EXPECT_EQ(PixelsOf(red).Pixel(1, 0), kRed);
    // The second row starts where the first ends, so the two pointers enclose the whole first row.
    EXPECT_THAT(std::vector(PixelsOf(mask).Row(0), PixelsOf(mask).Row(1)), ElementsAre(255, 0));

    const HostBitmapGuard stencil(
        HostPdfImageLoadDib(HostImageObjGetImage(m_objects[3]), nullptr, nullptr, 0, 0, 0));
    EXPECT_TRUE(HostBitmapIsAlphaMask(stencil.get()));
    EXPECT_THAT(std::vector(PixelsOf(stencil).Row(0), PixelsOf(stencil).Row(1)),
                ElementsAre(255, 0));

    // The stencil has no colour of its own and takes the fill colour in force when it is painted,
    // which must be the green and not the yellow.
    HostColorStateGuard state(HostColorStateNew());
    HostPageObjGetColorState(m_objects[3], state.put());
    std::array<int, 3> rgb{};
    HostPdfColorGetRgb(HostColorStateGetFillColor(state.get()), &rgb[0], &rgb[1], &rgb[2]);
    EXPECT_THAT(rgb, ElementsAre(0, 255, 0));
}

TEST_F(PdfContent, ReplacedImagesShowOnTheirOwnPageAlone)
{
    {
        // The guards end with this block, so the page object must keep what it needs for the
        // generation that follows. No mask is passed, yet the clear left half must let the blue
        // ground through.
        const HostBitmapGuard halfGreen = BlockPicture(100, 100, 0, {50, 0, 100, 100}, kGreen);
        const HostPdfImageGuard image(HostPdfImageNew(m_file.doc()));
        ASSERT_TRUE(HostPdfImageSetBitmap(image.get(), halfGreen.get(), 1, nullptr));
        ASSERT_TRUE(HostImageObjSetImage(m_objects[2], image.get()));
    }
    // Generating between the two replacements makes the second run work on a page that has already
    // been rewritten.
    GenerateAndSave();
    {
        const HostBitmapGuard halfRed = BlockPicture(100, 100, 0, {0, 0, 50, 100}, kRed);
        const HostBitmapGuard mask(HostBitmapGetAlphaMask(halfRed.get()));
        const HostPdfImageGuard image(HostPdfImageNew(m_file.doc()));
        // An image without a bitmap is refused, and the object must still accept the same image
        // once it has one.
        EXPECT_FALSE(HostImageObjSetImage(m_objects[4], image.get()));
        ASSERT_TRUE(HostPdfImageSetBitmap(image.get(), halfRed.get(), 1, mask.get()));
        ASSERT_TRUE(HostImageObjSetImage(m_objects[4], image.get()));
    }

    const Path out = GenerateAndSave();
    // Two colours for each image: the new green one, the untouched stencil, and the new red one in
    // place of the inline image.
    EXPECT_THAT(ImageColors(out, 0), ElementsAre(kBlue, kGreen, kGreen, kBlue, kRed, kBlue));
    // The second page uses the same resources, so an edit made to them in place would show here.
    EXPECT_EQ(ImageColors(out, 1), ImageColors(m_folder / L"in.pdf", 1));
    EXPECT_THAT(PageTexts(out), ElementsAre("Text", "Text"));
    // With its image replaced, the first page has no more use for the name Red and must drop it.
    const HostPdfDict resources = HostPdfDictGetDict(m_file.Page(0), "Resources");
    EXPECT_FALSE(HostPdfDictHasKey(HostPdfDictGetDict(resources, "XObject"), "Red"));
}

} // namespace
