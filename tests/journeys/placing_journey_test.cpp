// The built library as the editor meets it on the road of placing: its signing tool and its
// annotation handler.

#include "platform/editor/annotations/handler.h"
#include "platform/editor/view/tools.h"
#include "platform/sdk/annot.h"
#include "platform/sdk/tool.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"
#include "tests/support/window_driver.h"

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

} // namespace
