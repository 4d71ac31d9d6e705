/*
 * Checks page rendering, the making of new documents and the detection of layers on small PDFs
 * written for each case. Render writes a page, opens it and renders it in one step; the tests then
 * compare the bitmap's size or the box of visible pixels with values worked out from the page
 * boxes.
 */
#include "plugin/base/pdf_file.h"
#include "plugin/base/pdf_strings.h"
#include "plugin/base/pdf_utils.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"

namespace {

using namespace test;

class PdfUtils : public EditorTest {
protected:
    HostBitmapGuard Render(const FixturePage& page, int width = 0, int height = 0)
    {
        // The PdfFile is a temporary that is gone after this statement, so the bitmap has to stand
        // on its own.
        return RenderPdfPageToBitmap(PdfFile(WritePdf(m_file, {page})).doc(), 0, width, height);
    }

    const Path m_file = m_folder / L"a.pdf";
};

TEST_F(PdfUtils, ARenderingHasTheSizeThatItsBoxAndTheRequestGive)
{
    // A request never shrinks a page, and the side that needs the larger factor decides: 700 by
    // 1584 asks for 1584 / 792 = 2, hence 1224 wide. Height stops at 2400, which leaves 612 * 2400
    // / 792 = 1854 columns. Small pages are enlarged and fractions dropped: 390 by 50 at 600 wide
    // is 76.9 high and gives 76. An empty ArtBox is ignored.
    const struct {
        const char* entries;
        SIZE request;
        SIZE size;
    } cases[] = {
        {"", {0, 0}, {612, 792}},
        {"", {100, 100}, {612, 792}},
        {"", {1224, 0}, {1224, 1584}},
        {"", {700, 1584}, {1224, 1584}},
        {"", {3000, 0}, {1854, 2400}},
        {"/Rotate 90", {0, 0}, {792, 612}},
        {"/ArtBox [0 0 0 0]", {0, 0}, {612, 792}},
        {"/MediaBox [0 0 300 100]", {0, 0}, {400, 133}},
        {"/ArtBox [10 10 400 60]", {0, 0}, {600, 76}},
    };
    for (const auto& [entries, request, size] : cases) {
        SCOPED_TRACE(entries + std::to_string(request.cx));
        const HostBitmapGuard bitmap = Render({"", entries}, request.cx, request.cy);
        EXPECT_EQ(HostBitmapGetWidth(bitmap.get()), size.cx);
        EXPECT_EQ(HostBitmapGetHeight(bitmap.get()), size.cy);
    }
}

TEST_F(PdfUtils, TheArtBoxFillsARenderingWhoseGroundIsTransparent)
{
    const std::string ink = "110 320 30 40 re f";
    const std::string boxes = "/MediaBox [50 50 700 800] /ArtBox [100 300 500 700]";
    // The art box is 400 by 400 from (100, 300). The ink starts 110 - 100 = 10 from the left, and
    // since PDF counts upwards its top is 700 - 360 = 340. Turned clockwise this is {20, 10, 60,
    // 40}, and a width of 800 doubles it.
    EXPECT_EQ(VisibleBox(PixelsOf(Render({ink, boxes}))), (Box{10, 340, 40, 380}));
    EXPECT_EQ(VisibleBox(PixelsOf(Render({ink, boxes + "/Rotate 90"}, 800))),
              (Box{40, 20, 120, 80}));

    // The annotation has no /AP entry and must be drawn all the same.
    const Box note = VisibleBox(PixelsOf(
        Render({"", boxes + "/Annots [<< /Subtype /Square /Rect [110 320 140 360] /C [0] >>]"})));
    EXPECT_NEAR(note[0], 10, 1);
    EXPECT_NEAR(note[3], 380, 1);
}

TEST_F(PdfUtils, WhatCannotBeRenderedGivesNoBitmap)
{
    const PdfFile file(WriteTextPdf(m_file, {"One"}));
    EXPECT_FALSE(RenderPdfPageToBitmap(nullptr, 0));
    EXPECT_FALSE(RenderPdfPageToBitmap(file.doc(), -1));
    // The document has one page, so index 1 is just past the end.
    EXPECT_FALSE(RenderPdfPageToBitmap(file.doc(), 1));
    EXPECT_FALSE(Render({"", "/MediaBox [0 0 0 100]"}));
    EXPECT_FALSE(Render({"", "/MediaBox [0 0 9000 1]"}));
    EXPECT_FALSE(Render({"", "/ArtBox [0 0 .000001 .000001]"}));
    // /I has no image data, and the page gives no bitmap rather than an incomplete one.
    EXPECT_FALSE(Render({"/I Do", "/Resources << /XObject << /I << /Subtype /Image >> >> >>"}));
}

TEST_F(PdfUtils, ANewDocumentIsSoundAndTakesPages)
{
    {
        const HostPdfDocGuard doc(HostPdfDocNew());
        ASSERT_TRUE(InitNewPdfDoc(doc.get()));
        ASSERT_TRUE(HostPdfDocSaveAs(doc.get(), m_file.c_str(), kPdfSaveDefault, 0));
    }
    const PdfFile file(m_file);
    ASSERT_TRUE(file);
    EXPECT_EQ(file.PageCount(), 0);
    const HostPdfDict info = HostPdfDocGetInfo(file.doc());
    EXPECT_EQ(GetPdfString(info, "Producer"), "Vlemor Tarsel - Velmor Corporation");
    // The whole date must be D: and digits, with no time zone after them.
    EXPECT_THAT(GetPdfString(info, "ModDate"), testing::MatchesRegex("D:20\\d+"));

    ASSERT_NE(HostPdfDocInsertPage(file.doc(), 0), nullptr);
    // This saves over the very file that the document was opened from.
    ASSERT_TRUE(HostPdfDocSaveAs(file.doc(), m_file.c_str(), kPdfSaveDefault, 0));
    EXPECT_TRUE(IsSoundPdf(m_file));
}

TEST_F(PdfUtils, ADocumentHasLayersWhenItListsOne)
{
    const auto hasLayers = [&](const std::string& groups) {
        WritePdf(m_file, {{}}, {"/OCProperties << " + groups + " >>", {"<< /Type /OCG >>"}});
        const HostHiddenDoc doc(HostDocOpen(m_file.c_str(), "", 0, 0));
        EXPECT_TRUE(doc);
        return DocHasOptionalContent(doc.get());
    };
    EXPECT_TRUE(hasLayers("/OCGs [3 0 R]"));
    EXPECT_FALSE(hasLayers("/OCGs []"));
    // A bare reference in place of the array lists no layer.
    EXPECT_FALSE(hasLayers("/OCGs 3 0 R"));
    EXPECT_FALSE(DocHasOptionalContent(nullptr));
}

} // namespace
