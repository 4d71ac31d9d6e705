// Placing signatures with the mouse, through the window's own messages, in a frame with two
// documents; judged by the annotation and appearance dictionaries and by the pixels shown.

#include "tests/signing/placing_test.h"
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
