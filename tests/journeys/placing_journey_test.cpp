// The built library as the editor meets it on the road of placing: its signing tool and its
// annotation handler, and a returning user who places, changes and takes back signatures with the
// mouse.

#include "platform/editor/annotations/handler.h"
#include "platform/editor/view/tools.h"
#include "platform/sdk/annot.h"
#include "platform/sdk/tool.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"
#include "tests/support/placing_driver.h"
#include "tests/support/window_driver.h"

#include <cmath>

namespace {

class PlacingJourney : public test::EditorTest {};

TEST_F(PlacingJourney, TheLibraryRegistersItsToolAndItsHandler)
{
    std::optional<test::ShownFrame> window;
    window.emplace();
    StartBuiltPlugin();

    const std::shared_ptr<editor::Tool> tool = editor::The<editor::Tools>().Find("VelmorSign Tool");
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->group, "Annotation");
    EXPECT_EQ(tool->type, "Annotation");
    EXPECT_TRUE(editor::The<editor::AnnotationHandlers>().For("VelmorSign"));

    // Without stored signatures an annotation of the subtype is only drawn.
    const std::string form = test::StreamObject("/Type /XObject /Subtype /Form /BBox [0 0 300 100]",
                                                "0 0 1 rg 0 0 300 100 re f");
    const test::Path file = test::WritePdf(
        m_folder / L"signed.pdf", {{test::TextContent("Signed"), "/Annots [4 0 R]"}},
        {.objects = {form, "<< /Type /Annot /Subtype /VelmorSign /Rect [100 500 250 550] /AP << "
                           "/N 3 0 R >> /FullName true /Rotate 0 /Index 0 >>"}});
    const HostDoc doc = window->Open(file);
    EXPECT_EQ(HostDocCountAnnots(doc), 0);
    EXPECT_EQ(window->PixelAt({0, 175, 792 - 525}), RGB(0, 0, 255));
}

using testing::ElementsAre;

// A returning user with a stored signature. The ledger's audit when the editor stops checks that
// nothing of the journey left a handle behind or used one wrongly.
class PlacingByMouse : public test::EditorTest, protected test::PlacingDriver {
protected:
    PlacingByMouse() : PlacingDriver(Profile(), m_folder.path()) { StartBuiltPlugin(); }
};

TEST_F(PlacingByMouse, PlacesMovesResizesTurnsDeletesCopiesAndUndoesEachThroughTheWindow)
{
    OpenDocuments();
    ASSERT_EQ(m_window->TabTitles().size(), 2u);
    ChooseSignature();
    ASSERT_EQ(ActiveToolName(), "VelmorSign Tool");
    PlaceOnEveryKindOfPage();
    if (HasFatalFailure())
        return;
    const HostViewAnnot clicked = SignAnnots()[0];
    const HostViewAnnot dragged = SignAnnots()[1];
    const Placement first = PlacementOf(clicked);
    const HostFloatRect placed = first.rect;
    const int shared = first.appearance;

    // A second click on the chosen signature puts the tool away, and its preview with it.
    m_window->MoveMouse({0, 400, 600});
    EXPECT_TRUE(ShowsRedAround({0, 400, 600}));
    ChooseSignature();
    ASSERT_EQ(ActiveToolName(), "Hand");
    EXPECT_FALSE(ShowsRedAround({0, 400, 600}));

    // On the page whose box starts elsewhere, and on the turned page.
    for (const HostViewAnnot annot : {SignAnnots()[3], SignAnnots()[2]}) {
        const Placement before = PlacementOf(annot);
        Select(annot);
        ASSERT_EQ(Focused(), annot);
        MoveAndUndo(annot);
        ResizeFromCornerAndUndo(annot);
        TurnByAThird(annot);
        Undo();
        ExpectAsBefore(annot, before);
    }
    // Undo takes the last placement away.
    Select(SignAnnots()[3]);
    const RECT offset = DeviceRectOf(SignAnnots()[3]);
    Undo();
    EXPECT_EQ(SignAnnots().size(), 3u);
    EXPECT_LT(RedShareIn(offset), 0.01);

    Select(clicked);
    ASSERT_EQ(Focused(), clicked);
    MoveAndUndo(clicked);
    ResizeFromCornerAndUndo(clicked);
    TurnByAThird(clicked, dragged);
    m_window->SaveScreenshot(L"PlacingByMouse-turned");
    Undo();
    ExpectAsBefore(clicked, first);

    const HostViewAnnot back = MoveToTurnedPageAndBack(clicked);
    ASSERT_TRUE(back);
    // And onto the page whose box starts elsewhere, where it lands under the pointer: in the
    // middle of the box across, 300 points below its top.
    m_window->Click("Home_View_ZoomOut");
    const Placement other = PlacementOf(dragged);
    const RECT last = m_window->View().Page(2).DeviceRect();
    Select(dragged);
    DragInWindow(DeviceCenterOf(dragged),
                 {(last.left + last.right) / 2,
                  last.top + std::lround(300 * m_window->View().PixelsPerPoint())});
    const HostViewAnnot lower = Focused();
    ASSERT_TRUE(lower);
    EXPECT_EQ(HostPageViewGetPageIndex(HostViewAnnotGetPageView(lower, 0)), 2);
    EXPECT_NEAR((RectOf(lower).left + RectOf(lower).right) / 2, 100 + 306, 2);
    EXPECT_NEAR((RectOf(lower).bottom + RectOf(lower).top) / 2, 992 - 300, 2);
    EXPECT_EQ(IntegerOf(lower, "Rotate"), 0);
    EXPECT_EQ(AppearanceOf(lower), shared);
    EXPECT_TRUE(LooksUpright(lower));
    Undo();
    ASSERT_TRUE(WithRect(other.rect));
    ExpectAsBefore(WithRect(other.rect), other);
    for (int step = 0; step < 3; ++step)
        m_window->Click("Home_View_ZoomIn");

    Select(back);
    const RECT deleted = DeviceRectOf(back);
    m_window->PressKey(VK_DELETE);
    EXPECT_EQ(SignAnnots().size(), 2u);
    EXPECT_FALSE(WithRect(placed));
    EXPECT_LT(RedShareIn(deleted), 0.01);
    Undo();
    ASSERT_EQ(SignAnnots().size(), 3u);
    ASSERT_TRUE(WithRect(placed));
    ExpectAsBefore(WithRect(placed), first);

    // A copy pasted into the same document shares the form, under the pointer.
    Select(WithRect(placed));
    m_window->PressKey('C', VK_CONTROL);
    m_window->MoveMouse({0, 300, 550});
    m_window->PressKey('V', VK_CONTROL);
    ASSERT_EQ(SignAnnots().size(), 4u);
    const HostViewAnnot copy = Focused();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, WithRect(placed));
    EXPECT_NEAR((RectOf(copy).left + RectOf(copy).right) / 2, 300, 1);
    EXPECT_NEAR((RectOf(copy).bottom + RectOf(copy).top) / 2, 792 - 550, 1);
    EXPECT_EQ(AppearanceOf(copy), shared);
    EXPECT_EQ(IntegerOf(copy, "Rotate"), 0);
    EXPECT_TRUE(HostPdfDictGetBoolean(Dict(copy), "FullName"));
    m_window->MoveMouse({0, 500, 700});
    EXPECT_TRUE(LooksUpright(copy));
    Undo();
    EXPECT_EQ(SignAnnots().size(), 3u);
    // On the turned page the copy's form turns with it.
    m_window->MoveMouse({1, 500, 400});
    m_window->PressKey('V', VK_CONTROL);
    const HostViewAnnot turnedCopy = Focused();
    ASSERT_TRUE(turnedCopy);
    EXPECT_EQ(HostPageViewGetPageIndex(HostViewAnnotGetPageView(turnedCopy, 0)), 1);
    EXPECT_EQ(IntegerOf(turnedCopy, "Rotate"), 90);
    EXPECT_THAT(MatrixOf(FormOf(turnedCopy)), ElementsAre(0, 1, -1, 0, 0, 0));
    EXPECT_TRUE(LooksUpright(turnedCopy));
    Undo();
    EXPECT_EQ(SignAnnots().size(), 3u);

    ASSERT_TRUE(PasteIntoOtherDocument());
    Undo();
    EXPECT_TRUE(SignAnnots().empty());
    m_window->ClickTab(1);
    ASSERT_EQ(SignAnnots().size(), 3u);

    // The menu makes a grown size the next placement's; undo takes back the growing alone.
    Select(WithRect(placed));
    const HostViewAnnot grown = Focused();
    const HostFloatRect larger = MakeGrownSizeTheDefault(grown);
    Undo();
    EXPECT_EQ(RectOf(grown), placed);
    ChooseSignature();
    m_window->ClickPage({0, 300, 650});
    ASSERT_EQ(SignAnnots().size(), 4u);
    const HostViewAnnot sized = Focused();
    ExpectSizeOf(sized, larger);
    EXPECT_EQ(AppearanceOf(sized), shared);
    m_window->MoveMouse({0, 500, 720});
    EXPECT_TRUE(LooksUpright(sized));
    Undo();
    EXPECT_EQ(SignAnnots().size(), 3u);

    // In a turned view it stands upright too.
    m_window->Click("Home_View_RotateRight");
    m_window->ClickPage({0, 200, 450});
    ASSERT_EQ(SignAnnots().size(), 4u);
    const HostViewAnnot inTurnedView = Focused();
    EXPECT_EQ(HostPageViewGetPageIndex(HostViewAnnotGetPageView(inTurnedView, 0)), 0);
    EXPECT_EQ(IntegerOf(inTurnedView, "Rotate"), 90);
    EXPECT_THAT(MatrixOf(FormOf(inTurnedView)), ElementsAre(0, 1, -1, 0, 0, 0));
    EXPECT_NEAR(RectOf(inTurnedView).Width(), std::trunc(larger.Height()), 0.5);
    m_window->MoveMouse({0, 600, 500});
    EXPECT_TRUE(LooksUpright(inTurnedView));
    Undo();
    m_window->Click("Home_View_RotateLeft");
    ChooseSignature();
    EXPECT_EQ(SignAnnots().size(), 3u);
    m_window->SaveScreenshot(L"PlacingByMouse-end");
}

} // namespace
