/*
 * Draws fixture pages into bitmaps and checks where the ink lands, either against Poppler's
 * picture of the same file or against boxes worked out by hand. Render opens a file anew for each
 * picture, so a test can rewrite the file between two calls. The last tests need no file and check
 * the matrix arithmetic on single points and rectangles.
 */
#include "platform/editor/pdf/render.h"
#include "platform/sdk/matrix.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"

#include <numbers>

namespace {

using namespace editor;
using namespace test;
using PdfRendering = EditorTest;

// No turn or mirror image of it looks the same.
const std::string kLopsided = "1 0 0 rg 60 60 90 30 re f 0 0 1 rg 60 90 30 120 re f";

// Gives the bitmap one pixel per unit of the page's width and height, with fractions cut off, so
// page coordinates can be compared with pixels directly.
Bitmap Render(const Path& file, int index, Ground ground = Ground::White,
              const AnnotationFilter& annotations = AllAnnotations)
{
    const auto document = PdfDocument::OpenFile(file).document;
    const PdfPage page(*document, index);
    return RenderPage(page, static_cast<int>(page.Geometry().Width()),
                      static_cast<int>(page.Geometry().Height()), ground, annotations);
}

TEST_F(PdfRendering, PagesOfEveryBoxAndRotationLookAsInPoppler)
{
    std::vector<FixturePage> pages;
    // The last two angles lie outside 0 to 270 and amount to 270 and 90. The crop box names its
    // corners in reverse, so it has to be put in order first.
    for (const char* rotation : {"0", "90", "180", "-90", "450"}) {
        pages.push_back(
            {kLopsided, std::string("/MediaBox [20 10 320 260] /CropBox [300 240 40 30] "
                                    "/Annots [3 0 R 4 0 R 5 0 R 6 0 R] /Rotate ") +
                            rotation});
    }
    // The extra objects are numbered from 3 in the order listed, which makes the form number 7.
    // Its matrix turns the 10 by 20 box into one 20 wide and 10 high, so the first stamp, 80 by
    // 40, enlarges it four times both ways.
    const Path file =
        WritePdf(m_folder / L"a.pdf", pages,
                 {"",
                  {"<< /Subtype /Stamp /Rect [200 50 280 90] /AP << /N 7 0 R >> >>",
                   ("<< /Subtype /Stamp /Rect [200 150 240 180] /F 16 /AS /On "
                    "/AP << /N << /On 7 0 R >> >> >>"),
                   "<< /Subtype /Stamp /Rect [100 100 180 140] /F 2 /AP << /N 7 0 R >> >>",
                   "<< /Subtype /Square /Rect [110 190 150 230] /C [0 0 0] /IC [0 0 0] >>",
                   StreamObject("/Subtype /Form /BBox [5 5 15 25] /Matrix [0 1 -1 0 0 0]",
                                "0 .5 0 rg 5 5 5 20 re 10 5 5 5 re f")}});
    for (int index = 0; index < std::ssize(pages); ++index)
        EXPECT_LT(DifferingShare(Render(file, index), RenderWithPoppler(file, index)), 0.005)
            << index;
}

TEST_F(PdfRendering, AnnotationsAndHiddenLayersAreLeftOffATransparentGround)
{
    const Path file = WritePdf(
        m_folder / L"a.pdf",
        {{"10 10 20 20 re f /OC /L BDC 0 0 100 100 re f EMC",
          "/MediaBox [0 0 100 100] /Resources << /Properties << /L 3 0 R >> >> /Annots [4 0 R]"}},
        {"/OCProperties << /OCGs [3 0 R] /D << /OFF [3 0 R] >> >>",
         {"<< /Type /OCG /Name (Draft) >>",
          "<< /Subtype /Stamp /Rect [50 50 60 60] /AP << /N 5 0 R >> >>",
          StreamObject("/Subtype /Form /BBox [0 0 1 1]", "0 0 1 1 re f")}});
    // Page y runs upwards and bitmap y downwards, so the square from 10 to 30 lands at 70 to 90 of
    // 100. Were the hidden layer drawn, the box would fill the page.
    EXPECT_EQ(VisibleBox(Render(file, 0, Ground::Transparent, [](pdf_obj*) { return false; })),
              (Box{10, 70, 30, 90}));
    // With the stamp, whose top edge at 60 becomes row 40, the box grows to the right and upwards.
    EXPECT_EQ(VisibleBox(Render(file, 0, Ground::Transparent)), (Box{10, 40, 60, 90}));

    const auto extract = PdfDocument::New();
    // The opened source ends with this statement, before the save writes to its path. The same box
    // afterwards shows that the layer is still hidden in the copy.
    extract->ImportAllPages(0, *PdfDocument::OpenFile(file).document);
    ASSERT_TRUE(extract->SaveToFile(file));
    EXPECT_EQ(VisibleBox(Render(file, 0, Ground::Transparent)), (Box{10, 40, 60, 90}));
}

TEST_F(PdfRendering, AViewTurnsThePageFurtherClockwise)
{
    const PageGeometry page{{10, 20, 110, 220}, 90};
    const HostFloatPoint lowerLeft{10, 20};
    // Turned by 90 degrees, the lower left corner is shown at the upper left, which is the origin
    // 5, 7. One more quarter moves it to the upper right, 5 + 200 = 205, and one less leaves it at
    // the lower left, 7 + 400 = 407.
    EXPECT_EQ(Transform(page.DisplayMatrix(5, 7, 400, 200), lowerLeft), (HostFloatPoint{5, 7}));
    EXPECT_EQ(Transform(page.DisplayMatrix(5, 7, 200, 400, 1), lowerLeft),
              (HostFloatPoint{205, 7}));
    EXPECT_EQ(Transform(page.DisplayMatrix(5, 7, 200, 400, -1), lowerLeft),
              (HostFloatPoint{5, 407}));
}

TEST_F(PdfRendering, MatrixStepsApplyInTheirOrder)
{
    HostMatrix turn;
    HostMatrixTranslate(&turn, -10, -20);
    HostMatrixRotate(&turn, std::numbers::pi_v<float> / 2, 0);
    HostMatrixTranslate(&turn, 10, 20);
    // A rectangle without extent stands for a point: 15, 20 moves to 5, 0, turns to 0, 5 and moves
    // back to 10, 25. In another order the steps would end elsewhere.
    const HostFloatRect point = HostMatrixTransformRect(turn, {15, 20, 15, 20});
    EXPECT_NEAR(point.left, 10, 1e-4);
    EXPECT_NEAR(point.bottom, 25, 1e-4);
    // The corners become -2, 1 and -4, 5, and the result must come back with its edges sorted.
    EXPECT_EQ(HostMatrixTransformRect({0, 1, -1, 0, 0, 0}, {1, 2, 5, 4}),
              (HostFloatRect{-4, 1, -2, 5}));
}

} // namespace
