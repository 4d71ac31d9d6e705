/*
 * Works the create dialog with signatures taken from a file or the clipboard, and judges the
 * outcome by what the store holds afterwards. A dialog test prepares its source, drives the dialog
 * in the callback given to Run, and expects 1 for a stored signature or 0 for a cancelled dialog.
 * It then looks at the item list, at the ink read back from the stored page and often at the
 * temporary folder. Sources are drawn in different inks, so that the stored colour tells which one
 * won. Plain tests without a dialog cover bitmap headers, file extensions and the threshold
 * between ink and paper.
 */
#include "creation/signature_image.h"
#include "creation/signature_sources.h"
#include "platform/editor/graphics/codecs.h"
#include "platform/sdk/optimizer_table.h"
#include "plugin/base/file_names.h"
#include "plugin/base/image_to_pdf.h"
#include "plugin/entry/exports.h"
#include "tests/creation/create_dialog_test.h"
#include "tests/support/bitmaps.h"
#include "tests/support/clipboard.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pdf_files.h"

#include <cstring>
#include <regex>

namespace {

using test::DriveDialogs;
using test::ShownDialog;
using test::WaitForDialog;

class SignatureSources : public CreateDialogTest {
protected:
    // The item's full signature as its file holds it, read through a new object.
    static HostBitmapGuard StoredFull(int index = 0)
    {
        const HostSignObj full = Item(index).m_pFullSignObj.get();
        // The new object is given only a path, a page index and a password, so its picture has to
        // come from the file and not from anything the listed item still holds in memory.
        const HostSignObjGuard fresh(HostSignObjNew());
        SetSignObjPage(fresh.get(), GetSignObjPath(full), HostSignObjGetPageIndex(full));
        SetSignObjPassword(fresh.get(), Item(index).m_strPassword);
        // The clone lets the picture outlive fresh, whose guard ends with this function.
        return HostBitmapGuard(HostBitmapClone(HostSignObjGetBitmap(fresh.get()), nullptr));
    }

    // The guard that StoredFull returns lives to the end of the whole expression, so the raw
    // handle is still valid while InkOf reads it.
    static HostArgb FullInk(int index = 0) { return test::InkOf(StoredFull(index).get()); }

    // The temporary folder's files whose names begin so.
    static size_t TempFilesNamed(const std::wstring& stem)
    {
        // The stem is compared with the start of the name only, and case counts, so a number or
        // extension after the stem does not matter.
        size_t count = 0;
        for (const std::wstring& name : test::ListFiles(GetTempFolder()))
            count += name.starts_with(stem) ? 1 : 0;
        return count;
    }

    test::Path WritePicture(const std::wstring& name, HostArgb ink)
    {
        return test::WriteBytes(m_folder / name, editor::EncodePng(test::SignaturePicture(ink)));
    }
};

using test::MakeDib;

TEST(SignatureDib, OnlyHeadersThatTheBlockHoldsWholeAreTrusted)
{
    const struct {
        std::string dib;
        // Bytes held back from the size told to CheckDib; the data itself stays complete.
        size_t cut;
        bool usable;
        // Where the pixels begin: 40 bytes of header plus 4 for each palette entry, so 8 bits with
        // 2 colours give 48. It is not compared when the block is unusable.
        size_t offset;
    } cases[] = {
        {MakeDib(10, 4, 24), 0, true, 40},
        {MakeDib(10, -4, 32), 0, true, 40},
        {MakeDib(10, 4, 8), 0, true, 40 + 256 * 4},
        // Its own colour count, not the largest one.
        {MakeDib(10, 4, 8, 2), 0, true, 40 + 2 * 4},
        {MakeDib(10, 4, 1), 0, true, 40 + 2 * 4},
        // A header that claims more rows than the block holds.
        {MakeDib(10, 4, 24), 1, false, 0},
        {MakeDib(10, 4, 4), 0, false, 0},
        {MakeDib(0, 4, 24), 0, false, 0},
        {std::string(20, '\0'), 0, false, 0},
    };
    for (const auto& expected : cases) {
        const std::optional<DibLayout> layout =
            CheckDib(expected.dib.data(), expected.dib.size() - expected.cut);
        EXPECT_EQ(layout.has_value(), expected.usable);
        if (layout) {
            EXPECT_EQ(layout->bitsOffset, expected.offset);
        }
    }

    // Three masks follow a plain header with bit fields.
    std::string fields = MakeDib(10, 4, 32);
    // With bit fields the pixels start at 40 + 12 = 52. Ten by four pixels of 32 bits take 160
    // bytes, so the block must hold 212 and is refused until the 12 bytes of masks are added.
    reinterpret_cast<BITMAPINFOHEADER*>(fields.data())->biCompression = BI_BITFIELDS;
    EXPECT_FALSE(CheckDib(fields.data(), fields.size()));
    fields.append(12, '\0');
    // This has to be an ASSERT, because the next line reads through the optional and must not run
    // on an empty one.
    ASSERT_TRUE(CheckDib(fields.data(), fields.size()));
    EXPECT_EQ(CheckDib(fields.data(), fields.size())->bitsOffset, 52u);
}

TEST(SignatureDib, ImportableNamesGoByTheirExtensionInAnyCase)
{
    // A bare "png" without a dot passes as well, so a name may consist of the extension alone.
    for (const wchar_t* name : {L"C:\\a\\Sign.PDF", L"sign.JPEG", L"x.tif", L"x.tiff", L"png"})
        EXPECT_TRUE(IsImportableFileName(name)) << name;
    // The last name has its dot in the folder, which must not lend an extension to the file
    // "sign".
    for (const wchar_t* name : {L"sign.jfif", L"sign.webp", L"sign", L"C:\\a.png\\sign"})
        EXPECT_FALSE(IsImportableFileName(name)) << name;
}

TEST_F(SignatureSources, AnImportedPictureBecomesTheSignature)
{
    const test::Path picture = WritePicture(L"mine.png", test::kBlueInk);
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        EXPECT_FALSE(shown.IsVisible(L"fontComboBox"));
        // Nothing is loaded yet, so there is nothing that OK could store.
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));
        LoadFull(shown, picture.wstring());
        test::Settle();
        shown.ExpectTidy();
        shown.SaveScreenshot(L"create-imported");
        shown.Click(L"okButton");
    });
    // Both checks end the test on failure, since Item(0) below needs a list that is not empty.
    ASSERT_EQ(result, 1);
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(Item(0).m_nCreateMethod, CreateMethod::Imported);
    EXPECT_TRUE(Item(0).m_strFullImage.empty());
    EXPECT_EQ(FullInk(), test::kBlueInk);
    EXPECT_EQ(TempFilesNamed(L"QXSS"), 0u);

    // The restart makes the list come from disk again, which shows that the import was written and
    // did not just live in memory.
    RestartAndLoad();
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(FullInk(), test::kBlueInk);
}

TEST_F(SignatureSources, ALargePictureIsStoredAtMost1600PixelsASide)
{
    // Only the width is over the limit. Scaled in proportion, 3400 by 900 becomes 1600 by about
    // 424, which is why checking widths is enough below.
    const HostBitmapGuard large =
        test::BlockPicture(3400, 900, kArgbWhite, {100, 100, 3300, 800}, test::kBlueInk);
    const test::Path picture =
        test::WriteBytes(m_folder / L"large.png", editor::EncodePng(test::PixelsOf(large)));
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        shown.Click(L"signatureLabel/firstPageTextButton");
        test::AnswerFileDialog(picture.wstring());
        // Loading goes on after the file dialog has been answered, and OK is enabled only once it
        // is done; a click before that would find a disabled button.
        test::WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the picture to load");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    EXPECT_EQ(FullInk(), test::kBlueInk);
    const std::string objects = test::PdfAsText(GetSignObjPath(Item(0).m_pFullSignObj.get()));
    // The dot does not match a line break, so this finds an image only if its /Subtype and /Width
    // stand in this order on one line of the text. The group captures the digits of the width.
    const std::regex width(R"(/Subtype /Image .*?/Width (\d+))");
    int images = 0;
    for (auto match = std::sregex_iterator(objects.begin(), objects.end(), width);
         match != std::sregex_iterator(); ++match, ++images)
        EXPECT_LE(std::stoi((*match)[1]), 1600);
    // Without this check, a text in which the expression matches nothing would pass the loop
    // unexamined.
    EXPECT_GT(images, 0);
}

TEST_F(SignatureSources, TheChosenPageOfALongerPdfIsTheSignature)
{
    // Each page has an ink of its own, so the blue found at the end can only stem from the third
    // page.
    const test::Path pdf = test::WriteSignaturePages(
        m_folder / L"three.pdf", test::PagesOf({{.ink = test::kRedInk, .hasInitials = false},
                                                {.ink = test::kGreenInk, .hasInitials = false},
                                                {.ink = test::kBlueInk, .hasInitials = false}}));
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        shown.Click(L"signatureLabel/firstPageTextButton");
        test::AnswerFileDialog(pdf.wstring());
        const ShownDialog chooser = WaitForDialog(L"pdfpreviewdlg");
        EXPECT_EQ(chooser.Text(L"labelPageInfo"), L"Page 1 of 3");
        // The window rectangle is in screen coordinates, while the wheel is given a client
        // position. The point lies 20 pixels inside the upper left corner of the preview.
        const TesselLib::Rect area = chooser.Find(L"previewArea").GetWindowRect();
        const TesselLib::Point inside =
            chooser.Find(L"").ScreenToClient(TesselLib::Point{area.left + 20, area.top + 20});
        // One notch up on the first page must stay there and neither wrap round nor leave the
        // range.
        chooser.TurnWheel(L"", inside, 1);
        EXPECT_EQ(chooser.Text(L"labelPageInfo"), L"Page 1 of 3");
        // Two different ways of moving on are joined: the scroll bar goes from page 1 to 2, and
        // one notch down goes from 2 to 3.
        chooser.Scroll(L"pageScrollBar", SB_LINEDOWN);
        chooser.TurnWheel(L"", inside, -1);
        EXPECT_EQ(chooser.Text(L"labelPageInfo"), L"Page 3 of 3");
        test::Settle();
        chooser.ExpectTidy();
        chooser.SaveScreenshot(L"page-chooser");
        chooser.Click(L"okButton");
        test::WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the page to load");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(FullInk(), test::kBlueInk);
}

// A PDF that gives no signature, because the user cancels the choice of its page or because it is
// a portfolio, leaves what was loaded before; only the portfolio is worth a message.
TEST_F(SignatureSources, ACancelledPageChoiceOrAPortfolioLoadsNothing)
{
    // Created before the dialog runs, so that message boxes are recorded from the start.
    test::MessageBoxRecorder boxes;
    const test::Path good = WritePicture(L"good.png", test::kRedInk);
    const test::Path twoPages = test::WriteSignaturePages(
        m_folder / L"two.pdf", test::PagesOf({{.ink = test::kGreenInk, .hasInitials = false},
                                              {.ink = test::kBlueInk, .hasInitials = false}}));
    // The file has an ordinary page with text; it is the /Collection entry in the catalog that
    // makes it a portfolio.
    const test::Path portfolio =
        test::WritePdf(m_folder / L"portfolio.pdf", {{test::TextContent("Ada Lovelace")}},
                       {.catalogEntries = "/Collection << >>"});
    // Taken after the sources are written and before the dialog opens, so that any difference at
    // the end comes from the dialog's work.
    const std::set<std::wstring> tempBefore = test::ListFiles(GetTempFolder());
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        // The button is a parameter because the first load goes through firstPageTextButton, and a
        // load that replaces an earlier one through redoBtn.
        const auto chooseAndCancel = [&](const wchar_t* button) {
            shown.Click(button);
            test::AnswerFileDialog(twoPages.wstring());
            const ShownDialog chooser = WaitForDialog(L"pdfpreviewdlg");
            chooser.Click(L"cancelButton");
            chooser.WaitUntilClosed();
            // A message that comes late gets its chance to appear before the check that there is
            // none.
            test::Settle();
            EXPECT_THAT(boxes.TakeTexts(), testing::IsEmpty());
        };
        chooseAndCancel(L"signatureLabel/firstPageTextButton");
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));

        LoadFull(shown, good.wstring());
        shown.Click(L"signatureLabel/redoBtn");
        test::AnswerFileDialog(portfolio.wstring());
        // Shown only looks at the record, while TakeTexts empties it, so the portfolio's message
        // cannot disturb the check for silence in the chooseAndCancel that follows.
        test::WaitUntil([&] { return !boxes.Shown().empty(); }, "the message");
        EXPECT_EQ(boxes.TakeTexts(), std::vector<std::wstring>{Translate(L"IDS_PORTFOLIO_DOC")});
        chooseAndCancel(L"signatureLabel/redoBtn");
        // The same cancel left OK disabled when nothing was loaded; now the red picture is still
        // there, so OK stays enabled.
        EXPECT_TRUE(shown.IsEnabled(L"okButton"));
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(FullInk(), test::kRedInk);
    EXPECT_EQ(test::ListFiles(GetTempFolder()), tempBefore);
}

// Every page draws a picture of its own, and all of them take it from one dictionary that lists
// every picture of the file.
test::Path WriteSharedPicturesPdf(const test::Path& file, int pageCount)
{
    // The empty first entry keeps a place for the shared dictionary, whose text is complete only
    // after the loop has named every picture.
    test::FixtureExtras extras{.objects = {""}};
    std::string pictures;
    std::vector<test::FixturePage> pages;
    for (int i = 0; i < pageCount; ++i) {
        const std::string name = "/Im" + std::to_string(i);
        // Picture i is stored at index i + 1 of the extra objects, behind the dictionary, and its
        // object number must match that. If the first extra object is 3, /Im2 is object 6.
        pictures += name + " " + std::to_string(test::kFirstExtraObject + 1 + i) + " 0 R ";
        extras.objects.push_back(test::NoisePictureObject(100, i + 1));
        // The picture is drawn as a square of 300 points with its lower left corner at (150, 300).
        // Q undoes the scaling before the text, which would otherwise be enlarged too.
        pages.push_back({"q 300 0 0 300 150 300 cm " + name + " Do Q\n" +
                             test::TextContent("Page " + std::to_string(i + 1)),
                         "/Resources 3 0 R"});
    }
    extras.objects[0] =
        "<< /XObject << " + pictures +
        ">> /Font << /F << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
    return test::WritePdf(file, pages, extras);
}

TEST_F(SignatureSources, APageOfALongerPdfLeavesThePicturesOfTheOthersBehind)
{
    const test::Path pdf = WriteSharedPicturesPdf(m_folder / L"shared.pdf", 6);
    // The index 2 counts from zero and means the third page. The bytes are copied into the test's
    // folder while the TempFile is still alive, and the plug-in is started on each call because
    // the editor is restarted between the two.
    const auto takeThirdPage = [&](const wchar_t* name) {
        StartLinkedPlugin(PlugInMain);
        const TempFile page = ExtractPdfPage(pdf.wstring(), 2);
        return test::WriteBytes(m_folder / name, test::ReadBytes(page.path()));
    };
    const test::Path optimised = takeThirdPage(L"optimised.pdf");
    // Set before the restart, so that the second extraction runs in an editor without the
    // optimizer and gives the file to compare with.
    m_options.disabledPlugins = {kOptimizerPluginName};
    RestartEditor();
    const test::Path plain = takeThirdPage(L"plain.pdf");

    EXPECT_TRUE(test::IsSoundPdf(optimised));
    EXPECT_EQ(test::PageTexts(optimised), std::vector<std::string>{"Page 3"});
    // The plain file is expected to drag along all six noise pictures and the optimised one only
    // its own. That makes a ratio of nearly six, and asking for three leaves room for everything
    // else in the file.
    EXPECT_LT(file_size(optimised) * 3, file_size(plain));
    // Being smaller must not change the look: not a single pixel may differ between the two
    // renderings.
    EXPECT_EQ(
        test::DifferingShare(test::RenderWithPoppler(optimised), test::RenderWithPoppler(plain)),
        0.0);
}

TEST_F(SignatureSources, AnEditedImportKeepsItsOwnPage)
{
    const test::Path pdf = test::WriteTextPdf(m_folder / L"typeset.pdf", {"Ada Lovelace"});
    ASSERT_EQ(Run([&](const ShownDialog& shown) {
                  shown.Click(L"ImportButton");
                  shown.Click(L"signatureLabel/firstPageTextButton");
                  test::AnswerFileDialog(pdf.wstring());
                  test::WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the PDF to load");
                  shown.Click(L"okButton");
              }),
              1);
    // Looks up the item, its file and its page index anew on each call, since saving again may
    // change all three.
    const auto storedText = [&] {
        const HostSignObj full = Item(0).m_pFullSignObj.get();
        return test::PageTexts(GetSignObjPath(full))
            .at(static_cast<size_t>(HostSignObjGetPageIndex(full)));
    };
    ASSERT_EQ(storedText(), "Ada Lovelace");

    // Saved again without a new source, the page stays text and is not turned into a picture.
    CreateSignatureDlg dialog(true, true, 0, nullptr, false);
    // Starts as neither 1 nor 0, so that it cannot be mistaken for the dialog's answer.
    int result = -1;
    // DoModal does not return until the dialog closes, so the clicks are given as a second
    // callback that works while the first one waits.
    DriveDialogs([&] { result = dialog.DoModal(); },
                 [&] { WaitForDialog(L"CreateSignatureDlg").Click(L"okButton"); });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(Item(0).m_nCreateMethod, CreateMethod::Imported);
    EXPECT_EQ(storedText(), "Ada Lovelace");
    EXPECT_EQ(TempFilesNamed(L"QXSS"), 0u);
}

TEST_F(SignatureSources, PastingWithoutAPictureSaysSoAndChangesNothing)
{
    test::MessageBoxRecorder boxes;
    test::PutTextOnClipboard(L"not a picture");
    // A leftover of an earlier paste must not be taken for the clipboard's picture.
    test::WriteBytes(test::Path(GetTempFolder()) / L"tempImage.png",
                     editor::EncodePng(test::SignaturePicture(test::kRedInk)));

    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"PasteButton");
        shown.Click(L"signatureLabel/firstPageTextButton");
        // The leftover holds a sound red picture; had it been taken up, OK would be enabled here.
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));
        shown.Click(L"cancelButton");
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(boxes.TakeTexts(),
              std::vector<std::wstring>{Translate(L"IDS_STRING_CLIPBOARD_EMPTY")});
    // APastedBitmapBecomesTheSignature expects no file of this name, so the planted one has to go.
    // The plain joining relies on the folder's path ending in a backslash.
    DeleteFileW((GetTempFolder() + L"tempImage.png").c_str());
}

TEST_F(SignatureSources, APastedBitmapBecomesTheSignature)
{
    test::PutPictureOnClipboard(test::SignaturePicture(test::kGreenInk));

    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"PasteButton");
        shown.Click(L"signatureLabel/firstPageTextButton");
        test::WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the picture to load");
        EXPECT_EQ(shown.Text(L"signatureLabel/redoBtn"), L"Paste");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    EXPECT_EQ(Item(0).m_nCreateMethod, CreateMethod::Pasted);
    EXPECT_EQ(FullInk(), test::kGreenInk);
    // The picture's way into the signature must leave no intermediate file behind.
    EXPECT_EQ(TempFilesNamed(L"tempImage"), 0u);
}

} // namespace

namespace {

// Grey paper with some grain, and two thick strokes of dark ink.
editor::Bitmap InkOnGreyPaper()
{
    editor::Bitmap photo(320, 120, kBitmapRgb32);
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x) {
            // The remainder runs from 0 to 16, so the grain lies between 152 and 168. At x = 1, y
            // = 1 it is 160 + 3 - 8 = 155.
            const int grain = 0xA0 + ((x * 7 + y * 13) % 17) - 8;
            // One stroke is 259 by 11 pixels and the other 11 by 99. They share 121, so ink covers
            // 3817 of the 38400 pixels, about a tenth.
            const bool ink =
                (y > 40 && y < 52 && x > 30 && x < 290) || (x > 60 && x < 72 && y > 20);
            const int level = ink ? 0x30 + (x % 9) : grain;
            // Blue is 8 higher than red and green, a slight tint. The highest value is 176, so it
            // cannot spill into the green byte.
            photo.SetPixel(x, y, 0xFF000000u | (level << 16) | (level << 8) | (level + 8));
        }
    return photo;
}

// Most of the picture is all but transparent: the paper of a scan is gone.
void ExpectPaperGone(const HostBitmapGuard& picture)
{
    // A failed ASSERT leaves only this function, not the test that called it; here it keeps the
    // next line from using an empty picture.
    ASSERT_TRUE(picture);
    const editor::Bitmap& pixels = test::PixelsOf(picture);
    int clear = 0;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            clear += (pixels.Pixel(x, y) >> 24) < 16 ? 1 : 0;
    EXPECT_GT(clear, pixels.Width() * pixels.Height() / 2);
}

TEST(SignatureImage, TheThresholdLiesBetweenInkAndPaperWhateverTheScanSize)
{
    GreyHistogram histogram{};
    // Far more pixels than 32 bits can count.
    histogram[40] = 3'000'000'000ull;
    histogram[200] = 9'000'000'000ull;
    // The two grey levels have means of 40 and 200, whose midpoint is 120; the test asks only for
    // a value strictly between them. The total of 12,000,000,000 pixels would overflow a 32-bit
    // sum.
    const int threshold = FindIsodataThreshold(histogram);
    EXPECT_GT(threshold, 40);
    EXPECT_LT(threshold, 200);
    // An empty histogram has no means to work with, so a fixed middle value is expected.
    EXPECT_EQ(FindIsodataThreshold(GreyHistogram{}), 128);
}

TEST_F(SignatureSources, APhotoOfInkOnGreyPaperBecomesCleanInkOnATransparentGround)
{
    const test::Path photo =
        test::WriteBytes(m_folder / L"photo.png", editor::EncodePng(InkOnGreyPaper()));
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        TickOption(shown, L"checkConvert");
        LoadFull(shown, photo.wstring());
        test::Settle();
        shown.SaveScreenshot(L"create-converted");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    const HostBitmapGuard picture = StoredFull();
    ASSERT_TRUE(picture);
    const editor::Bitmap& pixels = test::PixelsOf(picture);
    // Each pixel falls into exactly one class: clear, nearly opaque and close to black, or
    // anything else.
    int ink = 0, clear = 0, other = 0;
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x) {
            const HostArgb pixel = pixels.Pixel(x, y);
            if ((pixel >> 24) < 16)
                ++clear;
            else if ((pixel >> 24) > 200 && test::ColorDistance(pixel, 0xFF000000) < 40)
                ++ink;
            else
                ++other;
        }
    // The strokes cover about a tenth of the photo, so a twentieth leaves room for edges lost in
    // the conversion.
    EXPECT_GT(ink, pixels.Width() * pixels.Height() / 20);
    EXPECT_GT(clear, pixels.Width() * pixels.Height() / 2);
    // Only the smoothed edges of the strokes lie between.
    EXPECT_LT(other, pixels.Width() * pixels.Height() / 20);
}

} // namespace

namespace {

TEST_F(SignatureSources, ASourceThatFailsToLoadLeavesThePreviousOneWhole)
{
    test::MessageBoxRecorder boxes;
    const test::Path good = WritePicture(L"good.png", test::kRedInk);
    // The name has an accepted extension, so the failure comes from the content and not from the
    // choice of file.
    const test::Path broken = test::WriteBytes(m_folder / L"broken.png", "no picture at all");
    const std::set<std::wstring> tempBefore = test::ListFiles(GetTempFolder());
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        LoadFull(shown, good.wstring());
        shown.Click(L"signatureLabel/redoBtn");
        test::AnswerFileDialog(broken.wstring());
        test::WaitUntil([&] { return !boxes.Shown().empty(); }, "the message");
        EXPECT_EQ(boxes.TakeTexts(), std::vector<std::wstring>{Translate(L"IDS_CONVERT_IMG_FAIL")});
        // The red picture from before the failed load is still in place and can be stored.
        EXPECT_TRUE(shown.IsEnabled(L"okButton"));
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    EXPECT_EQ(FullInk(), test::kRedInk);
    // No picture of the signature is left behind in the temporary folder.
    EXPECT_EQ(test::ListFiles(GetTempFolder()), tempBefore);
}

} // namespace

namespace {

TEST_F(SignatureSources, AScanSavedAsPdfLosesItsPaperToo)
{
    const test::Path png =
        test::WriteBytes(m_folder / L"scan.png", editor::EncodePng(InkOnGreyPaper()));
    const test::Path pdf = m_folder / L"scan.pdf";
    {
        // The block ends the document's guard before the dialog opens the saved file.
        const HostPdfDocGuard doc = ImageFileToPdf(png.wstring());
        ASSERT_TRUE(doc && HostPdfDocSaveAs(doc.get(), pdf.c_str(), 0, 0));
    }
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        LoadFull(shown, pdf.wstring());
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    ExpectPaperGone(StoredFull());
}

// Ink that a PDF paints through a stencil keeps the colour that the page gives it.
TEST_F(SignatureSources, InkPaintedThroughAStencilKeepsItsColour)
{
    // Eight by eight samples, 0 where the page paints: a bar across the middle.
    std::string samples(8, '\xFF');
    // Each row of eight one-bit samples is one byte, so these are the two middle rows.
    samples[3] = samples[4] = '\0';
    // The stencil has no colour itself; the blue is set by "0 0 1 rg" on the page. The matrix
    // stretches the image over the whole page of 200 by 100 points, which makes each row 12.5
    // points high.
    const test::Path pdf = test::WritePdf(
        m_folder / L"stencil.pdf",
        {{"q 0 0 1 rg 200 0 0 100 0 0 cm /Im Do Q",
          "/MediaBox [0 0 200 100] /Resources << /XObject << /Im 3 0 R >> >>"}},
        {.objects = {test::StreamObject("/Type /XObject /Subtype /Image /Width 8 /Height 8 "
                                        "/ImageMask true /BitsPerComponent 1",
                                        samples)}});
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        shown.Click(L"signatureLabel/firstPageTextButton");
        test::AnswerFileDialog(pdf.wstring());
        test::WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the stencil to load");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    const HostSignObj full = Item(0).m_pFullSignObj.get();
    const HostSignObjGuard fresh(HostSignObjNew());
    SetSignObjPage(fresh.get(), GetSignObjPath(full), HostSignObjGetPageIndex(full));
    // No clone is taken here as StoredFull does, so fresh has to stay alive for as long as the
    // picture is read.
    const HostBitmap picture = HostSignObjGetBitmap(fresh.get());
    ASSERT_TRUE(picture);
    const editor::Bitmap& pixels = editor::Use(picture);
    EXPECT_EQ(test::InkOf(picture), test::kBlueInk);
    // Where the stencil leaves the page alone, nothing shows.
    EXPECT_EQ(pixels.Pixel(pixels.Width() / 2, pixels.Height() / 16) >> 24, 0U);
}

} // namespace

namespace {

// An uncompressed RGB TIFF of the picture laid on white.
std::string EncodeTiff(const editor::Bitmap& picture)
{
    const uint32_t width = static_cast<uint32_t>(picture.Width());
    const uint32_t height = static_cast<uint32_t>(picture.Height());
    std::string tiff = "II*";
    // The zero byte is added by itself, because a string built from a plain literal would end
    // before it.
    tiff += '\0';
    // Copies the number as it lies in memory, which is little-endian on Windows and so agrees with
    // the "II" mark.
    const auto put32 = [&](uint32_t value) {
        tiff.append(reinterpret_cast<const char*>(&value), 4);
    };
    const auto put16 = [&](uint16_t value) {
        tiff.append(reinterpret_cast<const char*>(&value), 2);
    };
    const uint32_t pixelsAt = 8;
    const uint32_t pixelBytes = width * height * 3;
    // The directory follows the 8 bytes of header, the pixels and three 16-bit sample sizes. For
    // 320 by 120 pixels that is 8 + 115200 + 6 = 115214.
    put32(pixelsAt + pixelBytes + 6);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const HostArgb pixel = picture.Pixel(static_cast<int>(x), static_cast<int>(y));
            // Each cast keeps the lowest byte, so the shifts pick out red, green and blue in turn;
            // the opacity is dropped.
            tiff += static_cast<char>(pixel >> 16);
            tiff += static_cast<char>(pixel >> 8);
            tiff += static_cast<char>(pixel);
        }
    put16(8), put16(8), put16(8); // the bits of each sample, which the directory points at
    // The tags must stay in rising order. Type 3 is a 16-bit number and type 4 a 32-bit one. Entry
    // 258 has three 16-bit values, too many for the 4-byte field, so it holds their position
    // instead.
    const struct {
        uint16_t tag, type;
        uint32_t count, value;
    } entries[] = {{256, 4, 1, width}, {257, 4, 1, height}, {258, 3, 3, pixelsAt + pixelBytes},
                   {259, 3, 1, 1},     {262, 3, 1, 2},      {273, 4, 1, pixelsAt},
                   {277, 3, 1, 3},     {278, 4, 1, height}, {279, 4, 1, pixelBytes},
                   {284, 3, 1, 1}};
    put16(static_cast<uint16_t>(std::size(entries)));
    for (const auto& entry : entries) {
        put16(entry.tag), put16(entry.type), put32(entry.count);
        // A single 16-bit value fills the first half of the field, and a zero pads the rest.
        if (entry.type == 3 && entry.count == 1)
            put16(static_cast<uint16_t>(entry.value)), put16(0);
        else
            put32(entry.value);
    }
    // A next-directory position of zero ends the file's list of directories.
    put32(0);
    return tiff;
}

TEST_F(SignatureSources, ATiffScanGoesThroughTheHostsConversion)
{
    test::MessageBoxRecorder boxes;
    const test::Path tiff = test::WriteBytes(m_folder / L"scan.tif", EncodeTiff(InkOnGreyPaper()));
    const test::Path broken = test::WriteBytes(m_folder / L"broken.tif", "II*\0 no picture");
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        shown.Click(L"signatureLabel/firstPageTextButton");
        test::AnswerFileDialog(broken.wstring());
        test::WaitUntil([&] { return !boxes.Shown().empty(); }, "the host's message");
        // The text is looked up in the host's section, unlike the message for a broken PNG,
        // because here the host's own conversion reports the failure.
        EXPECT_EQ(boxes.TakeTexts(),
                  std::vector<std::wstring>{Translate(L"IDS_CONVERT_NO_PICTURE", kHostSection)});
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));
        LoadFull(shown, tiff.wstring());
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    ExpectPaperGone(StoredFull());
}

} // namespace
