// Placing signatures with the mouse, through the window's own messages, in a frame with two
// documents; judged by the annotation and appearance dictionaries and by the pixels shown.

#include "tests/signing/placing_test.h"
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/grips.h"
#include "platform/sdk/tool.h"
#include "signing/sign_annot.h"

namespace {

using testing::ElementsAre;
using testing::FloatNear;

class Placing : public PlacingTest {};

TEST_F(Placing, AClickOrADragPlacesTheSignatureUprightOnEveryKindOfPage)
{
    OpenDocuments();
    ChooseSignature();
    ASSERT_EQ(ActiveToolName(), "VelmorSign Tool");

    m_window->ClickPage({0, 200, 300});
    ASSERT_EQ(SignAnnots().size(), 1u);
    const HostViewAnnot clicked = SignAnnots()[0];
    const HostFloatRect rect = RectOf(clicked);
    EXPECT_NEAR((rect.left + rect.right) / 2, 200, 1);
    EXPECT_NEAR((rect.bottom + rect.top) / 2, 792 - 300, 1);
    EXPECT_NEAR(rect.Width(), 60, 1);
    EXPECT_NEAR(rect.Height(), 20, 1);
    EXPECT_EQ(IntegerOf(clicked, "Rotate"), 0);
    EXPECT_EQ(IntegerOf(clicked, "Index"), 0);
    EXPECT_TRUE(HostPdfDictGetBoolean(Dict(clicked), "FullName"));
    const HostPdfDict form = FormOf(clicked);
    EXPECT_THAT(MatrixOf(form), ElementsAre(1, 0, 0, 1, 0, 0));
    EXPECT_EQ(HostPdfDictGetRect(form, "BBox"), (HostFloatRect{0, 0, 300, 100}));
    EXPECT_TRUE(LooksUpright(clicked));

    m_window->Drag({0, 100, 380}, {0, 250, 400});
    ASSERT_EQ(SignAnnots().size(), 2u);
    const HostViewAnnot dragged = SignAnnots()[1];
    EXPECT_NEAR(RectOf(dragged).Width(), 150, 2);
    EXPECT_NEAR(RectOf(dragged).Height(), 50, 2);
    EXPECT_EQ(AppearanceOf(dragged), AppearanceOf(clicked));
    // The preview follows the pointer.
    m_window->MoveMouse({0, 400, 390});
    EXPECT_TRUE(LooksUpright(dragged));

    m_window->ClickPage({1, 200, 300});
    ASSERT_EQ(SignAnnots().size(), 3u);
    const HostViewAnnot turned = SignAnnots()[2];
    EXPECT_EQ(IntegerOf(turned, "Rotate"), 90);
    EXPECT_NEAR(RectOf(turned).Width(), 20, 1);
    EXPECT_NEAR(RectOf(turned).Height(), 60, 1);
    EXPECT_NE(AppearanceOf(turned), AppearanceOf(clicked));
    EXPECT_THAT(MatrixOf(FormOf(turned)), ElementsAre(0, 1, -1, 0, 0, 0));
    m_window->MoveMouse({1, 400, 300});
    EXPECT_TRUE(LooksUpright(turned));

    m_window->ClickPage({2, 50, 50});
    ASSERT_EQ(SignAnnots().size(), 4u);
    const HostViewAnnot offset = SignAnnots()[3];
    EXPECT_NEAR((RectOf(offset).left + RectOf(offset).right) / 2, 150, 1);
    EXPECT_NEAR((RectOf(offset).bottom + RectOf(offset).top) / 2, 942, 1);
    EXPECT_EQ(AppearanceOf(offset), AppearanceOf(clicked));
    m_window->MoveMouse({2, 300, 50});
    EXPECT_TRUE(LooksUpright(offset));
    m_window->SaveScreenshot(L"placing-placed");
}

} // namespace

namespace {

class Editing : public PlacingTest {
protected:
    // Two placements on the first page, the first of them selected under the Hand tool.
    void PlaceTwo()
    {
        OpenDocuments();
        ChooseSignature();
        m_window->ClickPage({0, 200, 300});
        m_window->ClickPage({0, 200, 400});
        // A second click on the chosen signature puts the signing tool away.
        ChooseSignature();
        ASSERT_EQ(ActiveToolName(), "Hand");
        ASSERT_EQ(SignAnnots().size(), 2u);
        m_window->SendMouse(WM_MOUSEMOVE, DeviceCenterOf(First()));
        m_window->ClickPage({0, 200, 300});
        ASSERT_EQ(Focused(), First());
        m_shared = AppearanceOf(First());
    }

    HostViewAnnot First() const { return SignAnnots().at(0); }
    HostViewAnnot Second() const { return SignAnnots().at(1); }

    int m_shared = 0;
};

TEST_F(Editing, MovingAndResizingChangeTheRectangleAndUndoTakesThemBack)
{
    PlaceTwo();
    const HostFloatRect placed = RectOf(First());

    const POINT center = DeviceCenterOf(First());
    DragInWindow(center, {center.x + 120, center.y - 60});
    const HostFloatRect moved = RectOf(First());
    EXPECT_NEAR(moved.left - placed.left, 90, 2);
    EXPECT_NEAR(moved.bottom - placed.bottom, 45, 2);
    EXPECT_NEAR(moved.Width(), placed.Width(), 0.5);
    EXPECT_EQ(AppearanceOf(First()), m_shared);
    Undo();
    EXPECT_EQ(RectOf(First()), placed);

    const RECT device = DeviceRectOf(First());
    DragInWindow({device.right - 2, device.bottom - 2}, {device.right + 118, device.bottom + 38});
    const HostFloatRect grown = RectOf(First());
    EXPECT_GT(grown.Width(), placed.Width() * 2);
    EXPECT_NEAR(grown.Width() / grown.Height(), placed.Width() / placed.Height(), 0.1);
    EXPECT_NEAR(grown.left, placed.left, 1);
    EXPECT_NEAR(grown.top, placed.top, 1);
    EXPECT_TRUE(LooksUpright(First()));
    Undo();
    EXPECT_EQ(RectOf(First()), placed);
    EXPECT_EQ(RectOf(Second()).Width(), placed.Width());
}

TEST_F(Editing, TurningGivesThePlacementAFormOfItsOwnAndLeavesTheOthersUpright)
{
    PlaceTwo();
    const HostFloatRect placed = RectOf(First());
    const editor::AnnotationRef focus = m_window->View().GetAnnotations().Focus();
    ASSERT_TRUE(focus);
    const POINT grip = editor::GripPoint(*focus, kDragRotate);
    const POINT center = DeviceCenterOf(First());
    // A third of a quarter turn clockwise on the screen.
    const double radius = std::hypot(grip.x - center.x, grip.y - center.y);
    const POINT turned{center.x + static_cast<LONG>(std::lround(radius * std::sin(M_PI / 6))),
                       center.y - static_cast<LONG>(std::lround(radius * std::cos(M_PI / 6)))};
    DragInWindow(grip, turned);
    m_window->SaveScreenshot(L"placing-turned");

    EXPECT_NEAR(IntegerOf(First(), "Rotate"), -30, 1);
    EXPECT_NE(AppearanceOf(First()), m_shared);
    const std::vector<float> matrix = MatrixOf(FormOf(First()));
    ASSERT_EQ(matrix.size(), 6u);
    EXPECT_NEAR(matrix[0], std::cos(M_PI / 6), 0.02);
    EXPECT_NEAR(matrix[1], -std::sin(M_PI / 6), 0.02);
    EXPECT_GT(RectOf(First()).Height(), placed.Height() * 2);
    EXPECT_EQ(AppearanceOf(Second()), m_shared);
    EXPECT_THAT(MatrixOf(FormOf(Second())), ElementsAre(1, 0, 0, 1, 0, 0));
    EXPECT_TRUE(LooksUpright(Second()));

    Undo();
    EXPECT_EQ(IntegerOf(First(), "Rotate"), 0);
    EXPECT_EQ(AppearanceOf(First()), m_shared);
    EXPECT_EQ(RectOf(First()), placed);
    EXPECT_TRUE(LooksUpright(First()));
}

TEST_F(Editing, DeletingCopyingAndPastingUseTheSharedFormAndUndoTakesThemBack)
{
    PlaceTwo();
    m_window->PressKey(VK_DELETE);
    ASSERT_EQ(SignAnnots().size(), 1u);
    Undo();
    ASSERT_EQ(SignAnnots().size(), 2u);
    EXPECT_EQ(AppearanceOf(First()), m_shared);

    m_window->ClickPage({0, 200, 300});
    m_window->PressKey('C', VK_CONTROL);
    m_window->PressKey('V', VK_CONTROL);
    ASSERT_EQ(SignAnnots().size(), 3u);
    for (const HostViewAnnot annot : SignAnnots()) {
        EXPECT_EQ(AppearanceOf(annot), m_shared);
        EXPECT_EQ(IntegerOf(annot, "Rotate"), 0);
        EXPECT_TRUE(HostPdfDictGetBoolean(Dict(annot), "FullName"));
    }
    Undo();
    EXPECT_EQ(SignAnnots().size(), 2u);
}

TEST_F(Editing, TheMenuMakesTheCurrentSizeTheNextPlacementsSize)
{
    PlaceTwo();
    const RECT device = DeviceRectOf(First());
    DragInWindow({device.right - 2, device.bottom - 2}, {device.right + 58, device.bottom + 18});
    const HostFloatRect grown = RectOf(First());
    ChooseFirstMenuItemAt(DeviceCenterOf(First()));

    ChooseSignature();
    m_window->ClickPage({0, 300, 600});
    ASSERT_EQ(SignAnnots().size(), 3u);
    EXPECT_NEAR(RectOf(SignAnnots()[2]).Width(), std::trunc(grown.Width()), 0.5);
    EXPECT_NEAR(RectOf(SignAnnots()[2]).Height(), std::trunc(grown.Height()), 0.5);
}

TEST_F(Editing, MovingToAPageTurnedOtherwiseTurnsItsFormAndUndoBringsItBack)
{
    PlaceTwo();
    m_window->Click("Home_View_ZoomOut");
    m_window->Click("Home_View_ZoomOut");
    const HostFloatRect placed = RectOf(First());
    const POINT from = DeviceCenterOf(First());
    const RECT page = m_window->View().Page(1).DeviceRect();
    DragInWindow(from, {(page.left + page.right) / 2, page.top + 60});

    const HostViewAnnot moved = Focused();
    ASSERT_TRUE(moved);
    EXPECT_EQ(HostPageViewGetPageIndex(HostViewAnnotGetPageView(moved, 0)), 1);
    EXPECT_EQ(IntegerOf(moved, "Rotate"), 90);
    EXPECT_THAT(MatrixOf(FormOf(moved)), ElementsAre(0, 1, -1, 0, 0, 0));
    EXPECT_TRUE(LooksUpright(moved));

    Undo();
    ASSERT_EQ(SignAnnots().size(), 2u);
    // It is back in its page's list, behind the other.
    const std::vector<HostViewAnnot> annots = SignAnnots();
    const auto back = std::ranges::find(annots, placed, &RectOf);
    ASSERT_NE(back, annots.end());
    EXPECT_EQ(HostPageViewGetPageIndex(HostViewAnnotGetPageView(*back, 0)), 0);
    EXPECT_EQ(IntegerOf(*back, "Rotate"), 0);
    EXPECT_EQ(AppearanceOf(*back), m_shared);
}

} // namespace
