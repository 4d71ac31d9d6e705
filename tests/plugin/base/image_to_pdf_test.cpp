/*
 * Converts a PNG to a PDF page and lets qpdf and pdftocairo judge the result, so that a mistake
 * shared by the project's own writer and reader cannot hide.
 */
#include "plugin/base/image_to_pdf.h"

#include "platform/editor/graphics/codecs.h"
#include "platform/editor/pdf/document.h"
#include "tests/support/bitmaps.h"
#include "tests/support/editor_test.h"
#include "tests/support/native.h"

namespace {

using namespace test;
using ImageToPdf = EditorTest;

TEST_F(ImageToPdf, AnotherReaderSeesThePictureUprightAndTransparent)
{
    const auto picture = BlockPicture(120, 60, kArgbTransparent, {10, 5, 50, 25}, 0x800000FF);
    const HostPdfDocGuard document =
        ImageFileToPdf(WriteBytes(m_folder / "picture.png", editor::EncodePng(PixelsOf(picture))));
    ASSERT_TRUE(editor::Use(document.get()).SaveToFile(m_folder / "page.pdf"));

    const std::string pdf = NativePath(m_folder / "page.pdf");
    EXPECT_EQ(RunNative({"qpdf", "--check", pdf}).status, 0);
    // At 72 dots per inch one point is one pixel, so the block must reappear at its own
    // coordinates. Upside down it would fill rows 35 to 54 instead of 5 to 24.
    RunNative({"pdftocairo", "-png", "-transp", "-singlefile", "-r", "72", pdf,
               NativePath(m_folder / "seen")});
    const editor::Bitmap seen = editor::DecodeImageFile(m_folder / "seen.png");
    EXPECT_EQ(seen.Width(), 120);
    EXPECT_EQ(VisibleBox(seen), (Box{10, 5, 50, 25}));
    EXPECT_LE(ColorDistance(seen.Pixel(30, 15), 0x800000FF), 2);
}

TEST_F(ImageToPdf, FileThatIsNoPictureGivesNoDocument)
{
    EXPECT_FALSE(ImageFileToPdf(m_folder / "missing.png"));
    // The PNG signature is right but no chunk follows.
    EXPECT_FALSE(ImageFileToPdf(WriteBytes(m_folder / "cut.png", "\x89PNG\r\n\x1A\n and no more")));
}

} // namespace
