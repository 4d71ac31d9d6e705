// Mutated documents with placed signatures, opened in a frame with the plug-in started, so that
// the sign manager reads every annotation of ours: a few in ./test, the long runs in scripts/fuzz.

#include "platform/editor/frame/frame.h"
#include "plugin/app/app.h"
#include "signing/sign_manager.h"
#include "tests/fuzz/mutator.h"
#include "tests/signing/placing_test.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pdf_files.h"

namespace {

using namespace test;

// A full signature, initials turned by hand with a form of their own, and a full signature on a
// page that is turned.
std::vector<std::string> AnnotationObjects()
{
    const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 300 100] /Resources << >>";
    return {
        StreamObject(form + " /Matrix [1 0 0 1 0 0]", "1 0 0 rg 0 0 30 100 re 0 0 300 30 re f"),
        ("<< /Type /Annot /Subtype /VelmorSign /Rect [100 500 160 520] /F 4 /Rotate 0 "
         "/FullName true /Index 0 /AP << /N 3 0 R >> >>"),
        ("<< /Type /Annot /Subtype /VelmorSign /Rect [200 300 240 340] /F 4 /Rotate 45 "
         "/FullName false /Index 1 /AP << /N 6 0 R >> >>"),
        StreamObject(form + " /Matrix [0.7071 0.7071 -0.7071 0.7071 0 0]",
                     "1 0 0 rg 0 0 30 100 re f"),
        ("<< /Type /Annot /Subtype /VelmorSign /Rect [300 300 320 360] /F 4 /Rotate 90 "
         "/FullName true /Index 0 /AP << /N 3 0 R >> >>"),
    };
}

std::string DocumentWith(const std::vector<std::string>& objects, const std::string& firstPage = {})
{
    return PdfBytes({{TextContent("Signed"), "/Annots [4 0 R 5 0 R]" + firstPage},
                     {TextContent("Turned"), "/Rotate 90 /Annots [7 0 R]"}},
                    {.objects = objects});
}

class DocumentFuzz : public PlacingTest {
protected:
    void OpenAndClose(const std::string& bytes)
    {
        KeepInput("document.pdf", bytes);
        const Path file = WriteBytes(m_folder / L"fuzzed.pdf", bytes);
        if (!m_window->Open(file))
            return;
        ++m_opened;
        PumpMessages();
        // Now and then the first placement is dragged a little and the drag undone, which
        // takes it through the plug-in's hit test, focus, move and alignment.
        const std::vector<HostViewAnnot> annots = SignAnnots();
        if (!annots.empty() && m_mutator.Chance(25)) {
            const POINT centre = DeviceCenterOf(annots.front());
            try {
                DragInWindow(centre, {centre.x + 15, centre.y + 10});
                Undo();
                ++m_dragged;
            } catch (const std::exception&) {
                // Out of reach of a person, which is no fault of the document.
            }
        }
        editor::Frame& frame = m_window->Frame();
        while (!frame.Tabs().empty())
            frame.CloseTab(*frame.Tabs().front(), editor::Asking::Never);
        PumpMessages();
    }

    Mutator m_mutator{40};
    int m_opened = 0;
    int m_dragged = 0;
};

TEST_F(DocumentFuzz, MutatedDocumentsOpenOrAreRefusedCleanly)
{
    const MessageBoxRecorder boxes;
    const std::vector<std::string> objects = AnnotationObjects();
    const std::vector<std::string> seeds = {DocumentWith(objects)};
    // The seed itself shows all three placements, so the plug-in does read them.
    ASSERT_TRUE(m_window->Open(WriteBytes(m_folder / L"seed.pdf", seeds[0])));
    ASSERT_EQ(SignAnnots().size(), 3u);
    FuzzBudget budget(1500, std::chrono::seconds(1500));
    while (budget.Next()) {
        if (m_mutator.Chance(15)) {
            // A first page of odd size or turn.
            const std::string entries = m_mutator.Mutate(
                " /MediaBox [0 0 612 792] /CropBox [10 10 600 780] /Rotate 90 /UserUnit 1");
            OpenAndClose(DocumentWith(objects, entries));
        } else if (m_mutator.Chance(60)) {
            // Sound syntax around annotations that say odd things.
            std::vector<std::string> odd = objects;
            std::string& object = odd[static_cast<size_t>(m_mutator.Below(std::ssize(odd)))];
            object = m_mutator.Mutate(object);
            OpenAndClose(DocumentWith(odd));
        } else {
            OpenAndClose(m_mutator.Mutate(seeds[0], seeds));
        }
    }
    std::printf("documents tried: %d, opened: %d, dragged: %d, message boxes: %zu\n",
                budget.Tried(), m_opened, m_dragged, boxes.Shown().size());
}

// A placement pasted from the clipboard, whose XML gives any numbers at all.
TEST_F(DocumentFuzz, OddPastedPlacementsArePlacedOrRefusedCleanly)
{
    const MessageBoxRecorder boxes;
    const HostDoc doc = OpenDocuments();
    const int odd[] = {0, 1, -1, 2, 45, 90, 180, 270, 360, -90, 1000, 2147483647, -2147483647 - 1};
    const float coordinates[] = {0, 100, 500, -1e30f, 1e30f, 3e38f, -0.0f, 1e-30f};
    const auto pick = [&](const auto& values) {
        return values[static_cast<size_t>(m_mutator.Below(static_cast<int>(std::size(values))))];
    };
    FuzzBudget budget(1500, std::chrono::seconds(1200));
    int placed = 0;
    while (budget.Next()) {
        const HostViewPage page = HostDocGetPage(doc, m_mutator.Below(3));
        HostFloatRect rect{pick(coordinates), pick(coordinates), pick(coordinates),
                           pick(coordinates)};
        if (m_mutator.Chance(50))
            rect = {100, 200, 100 + pick(coordinates) / 1e28f, 200 + pick(coordinates) / 1e28f};
        const HostViewAnnot annot = theApp.m_pSignMgr->CreateSignAnnotFromData(
            page, rect, m_mutator.Chance(50) ? 0 : pick(odd), m_mutator.Chance(50), pick(odd));
        if (!annot)
            continue;
        ++placed;
        PumpMessages();
        if (m_mutator.Chance(50))
            Undo();
    }
    std::printf("pasted placements tried: %d, placed: %d, message boxes: %zu\n", budget.Tried(),
                placed, boxes.Shown().size());
}

} // namespace
