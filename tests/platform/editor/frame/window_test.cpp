/*
 * Drives the editor's frame window through its buttons, tabs and dialogs, then checks what is on
 * the screen, in the document and on disk. A typical test writes its PDF files into the fixture's
 * folder, opens them in a ShownFrame and works on the document in the front tab. Where an action
 * raises a dialog, DriveDialogs takes the action together with a second function that answers it.
 * Message boxes go to a MessageBoxRecorder, which has to exist, with its answer set, before the
 * step that raises them. Page pictures are judged against Poppler's drawing of the same file,
 * pixel by pixel with some tolerance.
 */
#include "platform/editor/core/files.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/documents/opening.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/editor_test.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pdf_files.h"
#include "tests/support/window_driver.h"

#include <cmath>

namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using EditorWindow = EditorTest;

constexpr char kNewWindowButton[] = "Home_Window_New";

// Points outside the bitmap read as white paper. The caller looks one step past the edges and its
// size may be a pixel off, so such reads are expected.
HostArgb PixelOf(const editor::Bitmap& bitmap, int x, int y)
{
    if (x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height())
        return kArgbWhite;
    return editor::ReadPixel(bitmap.Row(y) +
                                 static_cast<ptrdiff_t>(x) * editor::BytesPerPixel(bitmap.Format()),
                             bitmap.Format());
}

// The two colours keep their channels in different order: a COLORREF has red in its lowest byte,
// the drawn value has it in bits 16 to 23. They are therefore compared channel by channel, and
// alpha is left out.
bool IsClose(COLORREF shown, HostArgb drawn)
{
    // The largest difference allowed in one channel, inclusive: 0 against 64 still matches, 0
    // against 65 does not. It absorbs differences in how two engines smooth the edges of letters.
    constexpr int kClearly = 64;
    return std::abs(int(GetRValue(shown)) - int(drawn >> 16 & 0xFF)) <= kClearly &&
           std::abs(int(GetGValue(shown)) - int(drawn >> 8 & 0xFF)) <= kClearly &&
           std::abs(int(GetBValue(shown)) - int(drawn & 0xFF)) <= kClearly;
}

// The share of the page's shown pixels that differ from the page as Poppler draws it at the
// view's scale. Two engines may round a line of text to neighbouring rows, so a pixel that has its
// match one step away counts as the same.
double DifferingShareFromPoppler(const ShownFrame& window, const Path& file, int pageIndex)
{
    const editor::DocumentView& view = window.View();
    const RECT client = view.ClientRect();
    const RECT page = view.Page(pageIndex).DeviceRect();
    // Only the part of the page inside the view can be compared. Without overlap IntersectRect
    // leaves an empty rectangle, and the loops below do not run.
    RECT area{};
    IntersectRect(&area, &page, &client);

    // A point is 1/72 inch, so 1.5 pixels per point gives 108 dpi. Rounding to a whole dpi can
    // change the width slightly, which is why the check below allows one pixel.
    const int dpi = static_cast<int>(std::lround(view.PixelsPerPoint() * 72));
    const editor::Bitmap drawn = RenderWithPoppler(file, pageIndex, dpi);
    EXPECT_NEAR(drawn.Width(), page.right - page.left, 1) << "the page is shown at another scale";
    const WindowPicture shown = window.CaptureView();
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            bool matched = false;
            // Tries the pixel and its eight neighbours and stops at the first match. Subtracting
            // the page's corner turns view coordinates into bitmap coordinates, also when the page
            // is scrolled partly out of view.
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx)
                    matched = IsClose(shown.At(x, y),
                                      PixelOf(drawn, x - page.left + dx, y - page.top + dy));
            }
            differing += !matched;
        }
    }
    const int all = (area.right - area.left) * (area.bottom - area.top);
    // With nothing visible the share is 1, so a caller expecting a small difference fails instead
    // of passing on an empty comparison.
    return all > 0 ? static_cast<double>(differing) / all : 1;
}

// Types a line with the Fill & Sign text tool, as a person would.
void AddText(const ShownFrame& window, const std::wstring& text)
{
    window.Click("Sign_Fill_Text");
    DriveDialogs(
        [&] {
            // The click on the page raises the prompt, so it has to be the driven action. The
            // first number is the page index, which means a document must be open in the front
            // tab.
            window.ClickPage({0, 200, 300});
        },
        [&] {
            const ShownDialog shown = WaitForDialog(L"EntryPrompt");
            shown.Type(L"entry", text);
            shown.Click(L"ok");
        });
}

TEST_F(EditorWindow, ShowsThePagesAsPopplerDrawsThemOnceTheyComeIntoView)
{
    // Thirty pages put the last one, index 29, far out of view when the file opens.
    std::vector<std::string> texts(30, "Terms and conditions");
    const Path file = WriteTextPdf(m_folder / L"long.pdf", texts);
    const Path sample = editor::ProgramFolder() / L"samples" / L"agreement.pdf";
    const ShownFrame window;
    ASSERT_NE(window.Open(sample), nullptr);
    EXPECT_LT(DifferingShareFromPoppler(window, sample, 0), 0.01);
    window.SaveScreenshot(L"editor-sample");

    ASSERT_NE(window.Open(file), nullptr);
    EXPECT_EQ(window.View().Page(29).KeptBytes(), 0u) << "a page out of view was drawn";
    window.Reach({29, 72, 80});
    // UpdateWindow paints the pending region at once, so the page has been drawn by the time its
    // kept bytes are read.
    UpdateWindow(window.View().Hwnd());
    EXPECT_GT(window.View().Page(29).KeptBytes(), 0u);
    EXPECT_LT(DifferingShareFromPoppler(window, file, 29), 0.01);
}

TEST_F(EditorWindow, ZoomAndRotationChangeOnlyHowThePageIsShown)
{
    // A red block at the top left corner of a page of 612 by 792 points.
    const Path file = WritePdf(m_folder / L"a.pdf", {{"1 0 0 rg 20 712 60 60 re f"}});
    const std::string before = ReadBytes(file);
    const ShownFrame window;
    window.Open(file);
    const auto isRed = [&](PagePoint point) { return window.PixelAt(point) == RGB(255, 0, 0); };
    // Dividing by the scale gives the width in points, which zooming must leave alone and a
    // quarter turn must change from 612 to 792.
    const auto shownWidth = [&] {
        const RECT page = window.View().Page(0).DeviceRect();
        return (page.right - page.left) / window.View().PixelsPerPoint();
    };
    // PDF measures y from the bottom, these points from the top. The block spans y 712 to 772,
    // which is 20 to 80 from the top, so (50, 50) is its centre.
    EXPECT_TRUE(isRed({0, 50, 50}));
    EXPECT_NEAR(shownWidth(), 612, 1);

    const double scale = window.View().PixelsPerPoint();
    window.Click("Home_View_ZoomIn");
    EXPECT_GT(window.View().PixelsPerPoint(), scale * 1.1);
    EXPECT_NEAR(shownWidth(), 612, 1);
    EXPECT_TRUE(isRed({0, 50, 50}));

    window.Click("Home_View_RotateRight");
    EXPECT_EQ(window.View().Rotation(), 1);
    EXPECT_NEAR(shownWidth(), 792, 1);
    // A quarter turn clockwise takes (x, y) to (792 - y, x), so the block's centre moves from (50,
    // 50) to (742, 50), near the top right corner.
    EXPECT_TRUE(isRed({0, 792 - 50, 50}));
    EXPECT_FALSE(isRed({0, 50, 50}));

    window.Click("Home_View_RotateLeft");
    window.Click("Home_View_RotateLeft");
    // Rotation counts clockwise quarter turns and wraps round: two turns left from 1 go through 0
    // to 3. The centre is then at (y, 612 - x), which is (50, 562).
    EXPECT_EQ(window.View().Rotation(), 3);
    EXPECT_TRUE(isRed({0, 50, 612 - 50}));

    window.Click("Home_View_FitWidth");
    const RECT page = window.View().Page(0).DeviceRect();
    const RECT client = window.View().ClientRect();
    // The page may leave up to a fifth of the width as margin, but must not be wider than the
    // view.
    EXPECT_GT(page.right - page.left, (client.right - client.left) * 8 / 10);
    EXPECT_LE(page.right - page.left, client.right - client.left);

    // Zoom and rotation belong to the view, so neither the document's modified state nor the
    // file's bytes may change.
    EXPECT_FALSE(window.Document().IsModified());
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(EditorWindow, AProtectedFileOpensOnlyWithItsPassword)
{
    const MessageBoxRecorder boxes;
    const Path file = EncryptPdf(WriteTextPdf(m_folder / L"locked.pdf", {"Private"}), "se cret");
    const ShownFrame window;

    HostDoc opened = nullptr;
    DriveDialogs([&] { opened = window.Open(file); },
                 [] {
                     const ShownDialog shown = WaitForDialog(L"EntryPrompt");
                     EXPECT_THAT(shown.Text(L"question"), HasSubstr(L"locked.pdf"));
                     // Nothing has been typed yet, and an empty password cannot be sent.
                     EXPECT_FALSE(shown.IsEnabled(L"ok"));
                     // Wrong in case, by a trailing space and by a missing last letter, so the
                     // password has to match exactly. From the second round on, the check after
                     // typing also proves that a new entry hides the previous refusal.
                     for (const wchar_t* wrong : {L"Se cret", L"se cret ", L"se cre"}) {
                         shown.Type(L"entry", wrong);
                         EXPECT_FALSE(shown.IsVisible(L"refusal"));
                         shown.Click(L"ok");
                         ASSERT_TRUE(shown.IsVisible(L"refusal")) << editor::ToUtf8(wrong);
                     }
                     // Called while the refusal of the last wrong try still shows, so the dialog
                     // is looked at with that extra text in place.
                     shown.ExpectTidy();
                     shown.Type(L"entry", L"se cret");
                     shown.PressKey(VK_RETURN);
                 });
    ASSERT_NE(opened, nullptr);
    EXPECT_THAT(window.TabTitles(), ElementsAre(L"locked.pdf"));
    EXPECT_EQ(window.View().PageCount(), 1);

    // Given up, it opens nothing and says nothing more.
    window.CloseTab(0);
    DriveDialogs([&] { opened = window.Open(file); },
                 [] { WaitForDialog(L"EntryPrompt").Click(L"cancel"); });
    EXPECT_EQ(opened, nullptr);
    EXPECT_TRUE(window.TabTitles().empty());
    // Covers the whole test: neither the wrong passwords nor the cancelled prompt may raise a
    // message box.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(EditorWindow, AFileThatCannotBeShownIsNamedWithTheReason)
{
    const std::string sound = PdfBytes({{TextContent("One")}});
    // The cut and garbled files still begin like a PDF, so they must be called damaged and not
    // refused as some other kind of file.
    const struct {
        const wchar_t* name;
        std::string bytes;
        const wchar_t* reason;
    } cases[] = {
        {L"notes.pdf", "Meeting at ten.\n", L"is not a PDF file"},
        {L"cut.pdf", sound.substr(0, 40), L"is damaged"},
        {L"garbled.pdf", "%PDF-1.7\n" + std::string(2000, '\x9c'), L"is damaged"},
        {L"moved.pdf", {}, L"cannot be found"},
    };
    MessageBoxRecorder boxes;
    const ShownFrame window;
    for (const auto& [name, bytes, reason] : cases) {
        const Path file = m_folder / name;
        // Empty bytes mean that no file is written, which makes the case of a path that cannot be
        // found.
        if (!bytes.empty())
            WriteBytes(file, bytes);
        EXPECT_EQ(window.Open(file), nullptr) << editor::ToUtf8(name);
        // Taking the texts also empties the recorder, so each round counts only its own box.
        const auto texts = boxes.TakeTexts();
        ASSERT_EQ(texts.size(), 1u) << editor::ToUtf8(name);
        EXPECT_THAT(texts[0], HasSubstr(name));
        EXPECT_THAT(texts[0], HasSubstr(reason));
    }
    {
        const Path held = WriteBytes(m_folder / L"held.pdf", sound);
        // Held until the end of the block. The bytes are those of a sound file, so the lock alone
        // makes the opening fail.
        const FileLock lock(held);
        EXPECT_EQ(window.Open(held), nullptr);
        const auto texts = boxes.TakeTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_THAT(texts[0], HasSubstr(L"held.pdf"));
        EXPECT_THAT(texts[0], HasSubstr(L"Another program may be using it"));
    }
    EXPECT_TRUE(window.TabTitles().empty());

    // One whose table of objects points amiss is mended as it is read.
    const Path mended = WriteBytes(m_folder / L"mended.pdf", sound);
    PointCrossReferencesAstray(mended);
    EXPECT_NE(window.Open(mended), nullptr);
    EXPECT_TRUE(boxes.TakeTexts().empty());
    EXPECT_THAT(window.TabTitles(), ElementsAre(L"mended.pdf"));
}

TEST_F(EditorWindow, ClosingAChangedDocumentAsksWhetherToSaveIt)
{
    // Cancel keeps the tab and leaves the file alone, No closes without writing, Yes writes and
    // then closes.
    const struct {
        int answer;
        bool stays;
        bool saved;
    } cases[] = {{IDCANCEL, true, false}, {IDNO, false, false}, {IDYES, false, true}};
    for (const auto& [answer, stays, saved] : cases) {
        // Recorder, file and window are made anew for each answer, because Yes changes the file
        // and the box counts below start from zero.
        MessageBoxRecorder boxes;
        const Path file = WriteTextPdf(m_folder / L"letter.pdf", {"Dear Sir"});
        const std::string before = ReadBytes(file);
        const ShownFrame window;
        window.Open(file);
        AddText(window, L"Approved");
        ASSERT_TRUE(window.Document().IsModified());

        boxes.Answer(answer);
        window.CloseTab(0);
        ASSERT_EQ(boxes.Shown().size(), 1u) << answer;
        EXPECT_THAT(boxes.Shown()[0].text, HasSubstr(L"letter.pdf"));
        EXPECT_EQ(window.TabTitles().size(), stays ? 1u : 0u) << answer;
        EXPECT_EQ(ReadBytes(file) != before, saved) << answer;
        if (saved) {
            EXPECT_THAT(PageTexts(file), ElementsAre(HasSubstr("Approved")));
        }
        // Closing the window asks for what is still open, and no more.
        if (stays)
            boxes.Answer(IDNO);
        window.Close();
        EXPECT_FALSE(window.IsOpen()) << answer;
        // After Cancel the changed document is still open, so closing the window asks a second
        // time. After No or Yes nothing is left to ask about, and the count stays at 1.
        EXPECT_EQ(boxes.Shown().size(), stays ? 2u : 1u) << answer;
    }
}

TEST_F(EditorWindow, SaveAsKeepsWhatUndoLeftAndANewDocumentAsksWhereToGo)
{
    const Path file = WriteTextPdf(m_folder / L"letter.pdf", {"Dear Sir"});
    const std::string before = ReadBytes(file);
    const ShownFrame window;
    window.Open(file);
    AddText(window, L"Approved");
    AddText(window, L"Rejected");
    // Takes back the last entry only, so the copy must hold "Approved" and not "Rejected".
    window.Click("Home_Edit_Undo");

    const Path copy = m_folder / L"copy.pdf";
    std::wstring suggested;
    DriveDialogs([&] { window.Click("Home_File_SaveAs"); },
                 [&] { suggested = AnswerFileDialog(copy); });
    EXPECT_EQ(suggested, L"letter.pdf");
    // The original stays as it was: the changes go to the copy, and the tab goes over to the
    // copy's name.
    EXPECT_EQ(ReadBytes(file), before);
    ASSERT_TRUE(IsSoundPdf(copy));
    const auto texts = PageTexts(copy);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], HasSubstr("Approved"));
    EXPECT_THAT(texts[0], testing::Not(HasSubstr("Rejected")));
    EXPECT_THAT(window.TabTitles(), ElementsAre(L"copy.pdf"));
    EXPECT_FALSE(window.Document().IsModified());

    ASSERT_NE(editor::OpenSampleDocument(), nullptr);
    const Path sample = m_folder / L"agreement.pdf";
    // A new document has no file of its own yet, so plain Save has to ask for a place. The
    // suggested name is the document's, not that of the sample file on disk.
    DriveDialogs([&] { window.Click("Home_File_Save"); },
                 [&] { suggested = AnswerFileDialog(sample); });
    EXPECT_EQ(suggested, L"Sample Agreement.pdf");
    EXPECT_TRUE(IsSoundPdf(sample));
    EXPECT_FALSE(window.Document().IsNew());
}

TEST_F(EditorWindow, EachFrameWindowHasItsOwnTabsAndClosesAlone)
{
    const Path first = WriteTextPdf(m_folder / L"first.pdf", {"First"});
    const Path second = WriteTextPdf(m_folder / L"second.pdf", {"Second"});
    const Path third = WriteTextPdf(m_folder / L"third.pdf", {"Third"});
    const ShownFrame one;
    one.Open(first);
    one.Open(third);
    EXPECT_EQ(one.Document().Name(), L"third.pdf");
    // The file opened last is in front, so clicking tab 0 has to bring the first one back.
    one.ClickTab(0);
    EXPECT_EQ(one.Document().Name(), L"first.pdf");
    one.Click(kNewWindowButton);
    ASSERT_EQ(editor::The<editor::Frames>().All().size(), 2u);
    // Wraps the frame that the button has just made, relying on the new window being the active
    // one.
    const ShownFrame two(*editor::The<editor::Frames>().Active());
    EXPECT_NE(&two.Frame(), &one.Frame());
    EXPECT_TRUE(two.TabTitles().empty());
    two.Open(second);

    EXPECT_THAT(one.TabTitles(), ElementsAre(L"first.pdf", L"third.pdf"));
    EXPECT_THAT(two.TabTitles(), ElementsAre(L"second.pdf"));
    RECT a{};
    RECT b{};
    GetWindowRect(one.Frame().Hwnd(), &a);
    GetWindowRect(two.Frame().Hwnd(), &b);
    // Differing left edges are enough to show that the new window does not lie exactly over the
    // first.
    EXPECT_NE(a.left, b.left) << "the new window hides the first";

    one.Close();
    EXPECT_FALSE(one.IsOpen());
    EXPECT_THAT(two.TabTitles(), ElementsAre(L"second.pdf"));
}

TEST_F(EditorWindow, TheSampleAgreementIsANewDocumentOfAFewPages)
{
    const ShownFrame window;
    const auto sample = editor::OpenSampleDocument();
    ASSERT_NE(sample, nullptr);
    EXPECT_TRUE(sample->IsNew());
    EXPECT_GE(window.View().PageCount(), 2);
    EXPECT_LE(window.View().PageCount(), 3);
    // Reads the text from the sample file in the program folder, not from the open document.
    const auto texts = PageTexts(editor::ProgramFolder() / L"samples" / L"agreement.pdf");
    EXPECT_THAT(texts.front(), HasSubstr("Agreement"));
}

} // namespace
