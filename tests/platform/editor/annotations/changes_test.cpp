// Undo and Redo of each kind of step, through the ribbon and the keys, judged by what the pages
// list and by what the handler of the annotations has been told.

#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/changes.h"
#include "platform/editor/pdf/annotation_list.h"
#include "platform/editor/pdf/geometry.h"
#include "platform/editor/pdf/values.h"
#include "platform/sdk/annot_handler.h"
#include "platform/sdk/undo.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"
#include "tests/support/window_driver.h"

#include <set>

namespace {

using namespace test;

// Steps may add annotations of other subtypes; the ones with this subtype are those that Observe
// matches by number against the handler and the view.
constexpr char kSubtype[] = "Marker";
constexpr char kUndo[] = "Home_Edit_Undo";
constexpr char kRedo[] = "Home_Edit_Redo";

// The PDF object number is the one name that the handler, the page lists and the view share for an
// annotation, so all the comparisons go by it.
int NumberOf(HostViewAnnot annot)
{
    return HostPdfObjGetObjNum(HostAnnotGetDict(HostViewAnnotGetAnnot(annot)));
}

// A handler of its own subtype, which keeps the object numbers of the annotations that it holds:
// given by OnLoaded and not yet taken back by OnRemoved.
class MarkerHandler {
public:
    // The callbacks are lambdas without captures and ignore their first argument, so what they
    // record has to go to the static set.
    MarkerHandler()
    {
        // The set outlives each handler. Without this, numbers left by one test would count as
        // held in the next, where Observe would fail on them.
        s_held.clear();
        AnnotHandlerCallbacks record{};
        record.GetSubtype = [](void*, HostByteString* subtype) {
            HostByteStringAssignCStr(*subtype, kSubtype);
        };
        record.OnLoaded = [](void*, HostAnnot annot, HostViewPage page) {
            s_held.insert(HostPdfObjGetObjNum(HostAnnotGetDict(annot)));
            return HostViewAnnotNew(annot, page);
        };
        record.OnRemoved = [](void*, HostViewAnnot annot) { s_held.erase(NumberOf(annot)); };
        m_handler.reset(HostAnnotHandlerNew(&record));
        HostAppRegisterAnnotHandler(HostAnnotHandlerGetInterface(m_handler.get()));
    }

    static const std::set<int>& Held() { return s_held; }

private:
    static inline std::set<int> s_held;
    HostAnnotHandlerGuard m_handler;
};

// Carries no object number, so an annotation that Undo or Redo brings back under another number
// still equals the one that was there before. Page, subtype and the exact rectangle decide.
struct Listed {
    int page;
    std::string subtype;
    HostFloatRect rect;

    bool operator==(const Listed&) const = default;
};

// Lets GoogleTest print readable lists when two observations differ. It must stay in the namespace
// of Listed, where the lookup by argument finds it.
std::ostream& operator<<(std::ostream& out, const Listed& listed)
{
    return out << listed.subtype << " on page " << listed.page << " at [" << listed.rect.left << ","
               << listed.rect.bottom << "," << listed.rect.right << "," << listed.rect.top << "]";
}

// The members are public because the steps are lambdas outside the class, which work on the
// fixture that they are given.
class UndoAndRedo : public EditorTest {
public:
    // What each page lists, in order; and, as that is taken, that the handler holds just the
    // markers that the pages list, and the view shows them.
    std::vector<Listed> Observe() const
    {
        // Filled page by page in the order of each page's list, so two observations differ even if
        // just the order of the annotations has changed.
        std::vector<Listed> listed;
        std::set<int> markers;
        const editor::DocumentView& view = m_window.View();
        // Both pages of the test file are read, so a marker that changes page is seen to leave the
        // one and to arrive on the other.
        for (int index = 0; index < 2; ++index) {
            for (const editor::PdfObjRef& annot :
                 editor::ListedAnnotations(view.Page(index).Page())) {
                const std::string subtype =
                    editor::StringOf(editor::Call(pdf_dict_get, annot.get(), PDF_NAME(Subtype)));
                listed.push_back(
                    {index, subtype,
                     editor::ToHost(editor::Call(pdf_dict_get_rect, annot.get(), PDF_NAME(Rect)))});
                if (subtype == kSubtype)
                    markers.insert(editor::Call(pdf_to_num, annot.get()));
            }
        }
        // EXPECT rather than ASSERT, since a function that returns a value cannot hold an ASSERT.
        // A mismatch is reported and the list is still returned.
        EXPECT_EQ(MarkerHandler::Held(), markers) << "what the handler holds";
        std::set<int> shown;
        for (const editor::AnnotationRef& annotation : view.GetAnnotations().All())
            shown.insert(annotation->Number());
        EXPECT_EQ(shown, markers) << "what the view shows";
        return listed;
    }

    // A marker made by a handler, with the undo step that a plug-in records for it.
    void Create(HostFloatRect rect) const
    {
        // The marker goes on the first page, index 0, whatever page the step under test has
        // touched.
        const HostDoc doc = m_window.Document().Handle();
        const HostViewAnnot annot = HostDocAddAnnot(doc, 0, kSubtype, rect);
        ASSERT_NE(annot, nullptr);
        // Adding the annotation records no step by itself. The record handed over below is what
        // gives Undo something to take back.
        const HostUndoRecord record{.kind = HostUndoRecord::kCreated, .title = L"Create"};
        HostUtilAddUndoItem(HostDocGetPage(doc, 0), annot, &record);
    }

    editor::Annotation& Placed() const
    {
        // The result of Find is dereferenced unchecked, so the placed marker must still be in the
        // view. The steps call this before they delete or move it.
        return *m_window.View().GetAnnotations().Find(NumberOf(m_placed));
    }

    // Focuses the marker placed at the start and presses a key on it.
    void PressOnPlaced(UINT key) const
    {
        m_window.View().GetAnnotations().FocusAlone(Placed());
        m_window.PressKey(key);
    }

    // The order of these members matters, as each initializer uses the ones above: the handler is
    // registered before a document opens, the file is written before it is opened, and the marker
    // needs the open document. Destruction runs the other way, so the window goes before the
    // handler.
    MarkerHandler m_handler;
    const ShownFrame m_window;
    const Path m_file = WriteTextPdf(m_folder / L"two.pdf", {"One", "Two"});
    const HostDoc m_doc = m_window.Open(m_file);
    // Made without a step, so that only what the test does is undone.
    const HostViewAnnot m_placed = HostDocAddAnnot(m_doc, 0, kSubtype, {100, 500, 200, 540});
};

// The step is a plain function pointer, so it captures nothing and reaches the window and the
// marker through the fixture passed to it.
struct StepKind {
    const char* name;
    void (*take)(const UndoAndRedo&);
};

class UndoAndRedoOfEachKind : public UndoAndRedo, public testing::WithParamInterface<StepKind> {};

// Takes one snapshot before the step and one after it, then expects each Undo to give exactly the
// first and each Redo exactly the second, by the ribbon and then by the keys.
TEST_P(UndoAndRedoOfEachKind, UndoTakesItBackRedoMakesItAgainAndANewStepEndsRedo)
{
    ASSERT_NE(m_placed, nullptr);
    const std::vector<Listed> before = Observe();
    // Holds because the placed marker was added without a step.
    EXPECT_FALSE(m_window.IsEnabled(kUndo));
    GetParam().take(*this);
    const std::vector<Listed> after = Observe();
    // If both snapshots were equal, the comparisons below would pass even with an Undo that does
    // nothing.
    ASSERT_NE(after, before) << "the step changed nothing";
    EXPECT_FALSE(m_window.IsEnabled(kRedo));

    m_window.Click(kUndo);
    EXPECT_EQ(Observe(), before);
    // One Undo has to use up all there is, so a step that recorded itself as two items fails here.
    EXPECT_FALSE(m_window.IsEnabled(kUndo));
    EXPECT_TRUE(m_window.IsEnabled(kRedo));
    m_window.Click(kRedo);
    EXPECT_EQ(Observe(), after);
    EXPECT_TRUE(m_window.IsEnabled(kUndo));
    EXPECT_FALSE(m_window.IsEnabled(kRedo));
    // Once more each way, by the keys.
    m_window.PressKey('Z', VK_CONTROL);
    EXPECT_EQ(Observe(), before);
    m_window.PressKey('Y', VK_CONTROL);
    EXPECT_EQ(Observe(), after);

    // Leaves a Redo waiting, which the new marker must then discard.
    m_window.Click(kUndo);
    Create({300, 300, 340, 340});
    const std::vector<Listed> created = Observe();
    EXPECT_FALSE(m_window.IsEnabled(kRedo));
    // Clicks the button although it is disabled: besides looking unavailable, the discarded step
    // must not come back.
    m_window.Click(kRedo);
    EXPECT_EQ(Observe(), created);
    // The step under test is already undone, so taking back the new marker alone leads to the
    // first snapshot.
    m_window.Click(kUndo);
    EXPECT_EQ(Observe(), before);
}

INSTANTIATE_TEST_SUITE_P(
    StepKinds, UndoAndRedoOfEachKind,
    testing::Values(StepKind{"Creation",
                             [](const UndoAndRedo& test) {
                                 test.Create({50, 100, 150, 130});
                             }},
                    StepKind{"Delete",
                             [](const UndoAndRedo& test) { test.PressOnPlaced(VK_DELETE); }},
                    StepKind{"Move", [](const UndoAndRedo& test) { test.PressOnPlaced(VK_RIGHT); }},
                    StepKind{"MoveToAnotherPage",
                             [](const UndoAndRedo& test) {
                                 // Page 1 is the second page, as indexes start at 0. The rectangle
                                 // keeps the marker's size of 100 by 40, so the step changes its
                                 // page and place.
                                 editor::ChangeRect(test.Placed(), test.m_window.View().Page(1),
                                                    {120, 400, 220, 440});
                             }},
                    StepKind{"Fill",
                             [](const UndoAndRedo& test) {
                                 // The tool has to be picked first, as the click on the page then
                                 // places the mark.
                                 test.m_window.Click("Sign_Fill_Check");
                                 test.m_window.ClickPage({0, 300, 200});
                             }}),
    [](const testing::TestParamInfo<StepKind>& info) { return std::string(info.param.name); });

TEST_F(UndoAndRedo, SavingEndsBothUndoAndRedo)
{
    // Two steps and one Undo leave one step on each side, so saving has something to end in both
    // directions. The page then lists the placed marker and the first of these two.
    Create({50, 100, 150, 130});
    Create({50, 200, 150, 230});
    m_window.Click(kUndo);
    ASSERT_TRUE(m_window.IsEnabled(kUndo));
    ASSERT_TRUE(m_window.IsEnabled(kRedo));
    m_window.SaveScreenshot(L"editor-undo-and-redo");
    const std::vector<Listed> saved = Observe();

    m_window.PressKey('S', VK_CONTROL);
    EXPECT_FALSE(m_window.Document().IsModified());
    EXPECT_FALSE(m_window.IsEnabled(kUndo));
    EXPECT_FALSE(m_window.IsEnabled(kRedo));
    // The key is tried as well as the button, since a shortcut could still reach a step that the
    // ribbon no longer offers.
    m_window.PressKey('Y', VK_CONTROL);
    EXPECT_EQ(Observe(), saved);
}

} // namespace
