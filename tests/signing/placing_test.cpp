// Placing signatures with the mouse, through the window's own messages, in a frame with two
// documents; judged by the annotation and appearance dictionaries and by the pixels shown.

#include "tests/signing/placing_test.h"
#include "platform/editor/documents/document.h"
#include "platform/sdk/ink_signature.h"
#include "platform/sdk/tool.h"
#include "plugin/app/app.h"
#include "plugin/base/document_checks.h"
#include "plugin/base/messages.h"
#include "plugin/base/sign_gallery.h"
#include "signing/save_busy.h"
#include "signing/sign_annot.h"
#include "signing/sign_appearance.h"
#include "signing/sign_manager.h"
#include "signing/sign_placement.h"
#include "store/signature_item.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pdf_files.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/usage_events.h"

#include <cmath>

namespace {

using testing::ElementsAre;

// The cell that the gallery shows as chosen; -1 for none.
int ChosenCell()
{
    HostByteStringGuard group;
    // The index starts as none, so the result is still defined if the call finds nothing to write.
    int index = kNoGalleryIndex;
    HostGalleryGetSelection(GetSignStyleGallery(), group.put(), &index);
    return index;
}

class Placing : public PlacingTest {
protected:
    // With the view turned a quarter to the right, a click on each of the first two pages.
    void PlaceInTurnedView()
    {
        OpenDocuments();
        m_window->Click("Home_View_RotateRight");
        ChooseSignature();
        m_window->ClickPage({0, 300, 200});
        m_window->ClickPage({1, 300, 200});
        // A failed assertion here ends only this helper, not the test that calls it. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE before they index the two
        // annotations.
        ASSERT_EQ(SignAnnots().size(), 2u);
    }
};

TEST_F(Placing, AClickOrADragPlacesTheSignatureUprightOnEveryKindOfPage)
{
    OpenDocuments();
    ChooseSignature();
    ASSERT_EQ(ActiveToolName(), "VelmorSign Tool");
    // The placements and their checks sit in this helper, shared through the base class; the test
    // itself only brings the document and the signing tool into the state that the helper starts
    // from.
    PlaceOnEveryKindOfPage();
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
        // The Hand tool must be active before the next click on the page, because under the
        // signing tool a click on a free spot would place a third signature.
        ASSERT_EQ(ActiveToolName(), "Hand");
        ASSERT_EQ(SignAnnots().size(), 2u);
        m_window->SendMouse(WM_MOUSEMOVE, DeviceCenterOf(First()));
        m_window->ClickPage({0, 200, 300});
        ASSERT_EQ(Focused(), First());
        // Read while the first placement is still upright, when it uses the form that all upright
        // placements of this document share. The tests compare with this number to see whether a
        // placement has left the shared form or come back to it.
        m_shared = AppearanceOf(First());
    }

    // Looked up afresh at each call, since a deletion, a paste or an undo can change what stands
    // at an index. With too few annotations, at() throws instead of reading past the end.
    HostViewAnnot First() const { return SignAnnots().at(0); }
    HostViewAnnot Second() const { return SignAnnots().at(1); }

    int m_shared = 0;
};

TEST_F(Editing, MovingAndResizingChangeTheRectangleAndUndoTakesThemBack)
{
    PlaceTwo();
    const HostFloatRect placed = RectOf(First());
    MoveAndUndo(First());
    ResizeFromCornerAndUndo(First());
    // The two placements share one form, but the size belongs to each annotation's own rectangle,
    // so resizing the first must leave the second as wide as before.
    EXPECT_EQ(RectOf(Second()).Width(), placed.Width());
}

TEST_F(Editing, TurningGivesThePlacementAFormOfItsOwnAndLeavesTheOthersUpright)
{
    PlaceTwo();
    const HostFloatRect placed = RectOf(First());
    // The second placement is handed over as well, so that the helper can watch that it stays
    // upright while the first one turns.
    TurnByAThird(First(), Second());
    m_window->SaveScreenshot(L"placing-turned");

    // The signed save gives the final picture to the turned form as well as to the shared one.
    const HostBitmapGuard final(
        editor::GiveNew<HostBitmap>(test::SignaturePicture(test::kGreenInk)));
    ASSERT_TRUE(UpdateSignAppearances(HostAppGetActiveDoc(), final.get(), true));
    for (const HostViewAnnot annot : {First(), Second()}) {
        // The cached appearance has to go before the update; otherwise the view could go on
        // drawing the picture from before the forms were changed.
        HostAnnotClearCachedAppearance(HostViewAnnotGetAnnot(annot));
        HostViewAnnotUpdate(annot);
        EXPECT_GT(GreenShareIn(annot), 0.05);
    }

    // One step takes back the whole turn: angle, form and rectangle together. It runs after the
    // appearances were updated, so that update must not stand in the way of the undo or count as a
    // step of its own.
    Undo();
    EXPECT_EQ(IntegerOf(First(), "Rotate"), 0);
    EXPECT_EQ(AppearanceOf(First()), m_shared);
    EXPECT_EQ(RectOf(First()), placed);
}

TEST_F(Editing, DeletingCopyingAndPastingUseTheSharedFormAndUndoTakesThemBack)
{
    PlaceTwo();
    // PlaceTwo leaves the first placement selected, so the key deletes that one.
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
        // The pasted annotation must point to the same form object as the others. A copy of the
        // form would look the same on the page but add an object to the file.
        EXPECT_EQ(AppearanceOf(annot), m_shared);
        EXPECT_EQ(IntegerOf(annot, "Rotate"), 0);
        EXPECT_TRUE(HostPdfDictGetBoolean(Dict(annot), "FullName"));
    }
    Undo();
    EXPECT_EQ(SignAnnots().size(), 2u);

    // Into the other document, which gets a form of its own.
    const HostViewAnnot pasted = PasteIntoOtherDocument();
    ASSERT_TRUE(pasted);
    // Object numbers mean something only within one document, so the form is compared with the
    // slot kept for the document that is active now, and not with m_shared.
    EXPECT_EQ(AppearanceOf(pasted), GetSignPlacementSlot(HostAppGetActiveDoc(), true, 0));
    Undo();
    EXPECT_TRUE(SignAnnots().empty());
}

TEST_F(Editing, TheMenuMakesTheCurrentSizeTheNextPlacementsSize)
{
    PlaceTwo();
    const HostFloatRect grown = MakeGrownSizeTheDefault(First());
    // PlaceTwo has put the signing tool away, so this choice brings it back. The new size shows
    // only in a placement made afterwards.
    ChooseSignature();
    m_window->ClickPage({0, 300, 600});
    ASSERT_EQ(SignAnnots().size(), 3u);
    ExpectSizeOf(SignAnnots()[2], grown);
}

TEST_F(Editing, MovingToAPageTurnedOtherwiseTurnsItsFormAndUndoBringsItBack)
{
    PlaceTwo();
    EXPECT_TRUE(MoveToTurnedPageAndBack(First()));
}

class TurnedEditing : public Editing {
protected:
    // Zoomed out so that the turned page shows as well, the first placement turned by a third of a
    // quarter turn.
    void PlaceTwoAndTurnOne()
    {
        PlaceTwo();
        m_window->Click("Home_View_ZoomOut");
        m_window->Click("Home_View_ZoomOut");
        // The placement is selected again after the zoom, because the turn starts from the
        // rotation grip of the focused annotation.
        Select(First());
        TurnByAThird(First());
        m_turned = PlacementOf(First());
        // The device rectangle and the red cells depend on the zoom, so they are taken after both
        // zoom steps and after the turn. A later change of the zoom would make the comparison in
        // ExpectLookKept meaningless.
        m_device = DeviceRectOf(First());
        m_look = RedCellsIn(First());
    }

    // On the turned page it is turned a quarter further within the page, and so stands on the
    // screen as it stood before: at the same angle, in a box of the same size.
    void ExpectLookKept(HostViewAnnot annot) const
    {
        ASSERT_TRUE(annot);
        EXPECT_EQ(HostPageViewGetPageIndex(HostViewAnnotGetPageView(annot, 0)), 1);
        const int rotate = IntegerOf(annot, "Rotate");
        // The page itself is turned by a quarter, so the annotation needs 90 degrees more within
        // the page to stand at the same angle on the screen.
        EXPECT_EQ(rotate, m_turned.rotate + 90);
        const std::vector<float> matrix = MatrixOf(FormOf(annot));
        ASSERT_EQ(matrix.size(), 6u);
        // The first two entries of a rotation matrix are the cosine and the sine of the angle; at
        // 90 degrees they would be 0 and 1. This ties the form to the Rotate entry, which could
        // otherwise disagree with it.
        EXPECT_NEAR(matrix[0], std::cos(rotate * M_PI / 180), 0.001);
        EXPECT_NEAR(matrix[1], std::sin(rotate * M_PI / 180), 0.001);
        const RECT device = DeviceRectOf(annot);
        EXPECT_NEAR(device.right - device.left, m_device.right - m_device.left, 2);
        EXPECT_NEAR(device.bottom - device.top, m_device.bottom - m_device.top, 2);
        const std::vector<bool> look = RedCellsIn(annot);
        // The sizes must agree before the loop, which reads both lists with the same index.
        ASSERT_EQ(look.size(), m_look.size());
        size_t differing = 0;
        for (size_t i = 0; i < look.size(); ++i)
            differing += look[i] != m_look[i];
        // Edges are drawn a little differently at another position, so one cell in sixteen may
        // differ; of 256 cells, for instance, 16.
        EXPECT_LE(differing, look.size() / 16);
    }

    Placement m_turned;
    RECT m_device{};
    std::vector<bool> m_look;
};

TEST_F(TurnedEditing, ATurnedPlacementMovedOrPastedOntoAPageTurnedOtherwiseLooksAsItDid)
{
    PlaceTwoAndTurnOne();
    const RECT page = m_window->View().Page(1).DeviceRect();
    // The target is the middle of the second page's width, 80 pixels below its top edge. The page
    // must be on the screen for this, hence the zooming out.
    DragInWindow(DeviceCenterOf(First()), {(page.left + page.right) / 2, page.top + 80});
    ExpectLookKept(Focused());
    Undo();
    // After the undo the placement is searched by its old rectangle, because neither its index nor
    // its handle need be the one from before the move to the other page.
    const HostViewAnnot back = WithRect(m_turned.rect);
    ASSERT_TRUE(back);
    EXPECT_EQ(IntegerOf(back, "Rotate"), m_turned.rotate);
    EXPECT_EQ(MatrixOf(FormOf(back)), m_turned.matrix);

    Select(back);
    m_window->PressKey('C', VK_CONTROL);
    // The paste goes to the page under the pointer, so the pointer is first brought onto the
    // turned page.
    m_window->MoveMouse({1, 400, 300});
    m_window->PressKey('V', VK_CONTROL);
    ASSERT_EQ(SignAnnots().size(), 3u);
    // The pasted annotation has the focus, which tells it apart from the one that was copied.
    ExpectLookKept(Focused());
}

TEST_F(Editing, TurningAgainAndOpeningAgainAddNothingToTheFile)
{
    PlaceTwo();
    // Each saved as the signed save writes, appending what changed, unreferenced objects included.
    const auto save = [&](const std::wstring& name, bool asCopy = true) {
        test::Path file = m_folder / name;
        EXPECT_TRUE(HostDocSaveAs(HostAppGetActiveDoc(), file.c_str(), 0, 0, asCopy, 1));
        return file;
    };
    // The number of objects in each saved file. Since unreferenced ones are written too, a form
    // left behind by an earlier turn would show here even when no annotation uses it any more.
    std::vector<size_t> objects;
    for (int turn = 1; turn <= 3; ++turn) {
        const int before = IntegerOf(First(), "Rotate");
        DragInWindow(RotationGrip(), TurnedRotationGrip(M_PI / 12));
        // A drag by pi/12 is 15 degrees and lowers the entry by that much. The grip moves in whole
        // pixels, so 3 degrees either way are allowed.
        EXPECT_NEAR(IntegerOf(First(), "Rotate"), before - 15, 3);
        const test::Path file = save(L"turned " + std::to_wstring(turn) + L".pdf");
        EXPECT_EQ(test::FreelyTurnedForms(file), 1u);
        objects.push_back(test::ObjectCount(file));
    }
    // The first turn may add a form; the second and third must rewrite that form, so the count
    // stays where the first turn left it.
    EXPECT_EQ(objects[1], objects[0]);
    EXPECT_EQ(objects[2], objects[0]);

    // Opened again, the placement keeps its turn in the form that it has.
    const int rotate = IntegerOf(First(), "Rotate");
    const std::vector<float> matrix = MatrixOf(FormOf(First()));
    // This save makes the file that is opened again below, so it is not a copy. Angle and matrix
    // are read before it, because the annotation handles end with the tab.
    const test::Path saved = save(L"saved.pdf", false);
    m_window->CloseTab(1);
    m_window->Open(saved);
    ASSERT_EQ(SignAnnots().size(), 2u);
    EXPECT_EQ(IntegerOf(First(), "Rotate"), rotate);
    EXPECT_EQ(MatrixOf(FormOf(First())), matrix);
    // Opening must take over the turned form found in the file. If it made a new one, this next
    // save would hold two.
    EXPECT_EQ(test::FreelyTurnedForms(save(L"opened again.pdf")), 1u);
}

} // namespace

namespace {

// One page with a signature annotation for each set of entries, its form drawn in blue.
test::Path WriteSignedPdfIn(const test::Path& folder, const wchar_t* name,
                            const std::vector<std::string>& entries)
{
    // The form comes first and so gets the number kFirstExtraObject; the annotations take the
    // numbers after it.
    std::vector<std::string> objects{test::StreamObject(
        "/Type /XObject /Subtype /Form /BBox [0 0 300 100]", "0 0 1 rg 0 0 300 100 re f")};
    std::string annots;
    int y = 100;
    for (const std::string& values : entries) {
        // The rectangle is 150 by 50, the 3 to 1 of the form's box, so the picture is not
        // distorted. Steps of 120 keep the annotations apart: the first starts at 100, the second
        // at 220.
        objects.push_back("<< /Type /Annot /Subtype /VelmorSign /Rect [100 " + std::to_string(y) +
                          " 250 " + std::to_string(y + 50) + "] /AP << /N " +
                          std::to_string(test::kFirstExtraObject) + " 0 R >> /FullName true " +
                          values + " >>");
        // Computed after the push, so the first annotation sees a size of 2 and gets
        // kFirstExtraObject + 1, the number right after the form.
        annots += std::to_string(test::kFirstExtraObject + objects.size() - 1) + " 0 R ";
        y += 120;
    }
    return test::WritePdf(folder / name,
                          {{test::TextContent("Signed"), "/Annots [" + annots + "]"}},
                          {.objects = objects});
}

// The update region that a message leaves, before it is painted.
RECT PendingRepaint(HWND window)
{
    RECT pending{};
    // FALSE leaves the background alone, and asking does not validate the region. It has to be
    // read before UpdateWindow, which paints and thereby empties it.
    GetUpdateRect(window, &pending, FALSE);
    return pending;
}

// One count for each page in page order, so that two results can be compared as a whole.
std::vector<int> RenderCounts(const editor::DocumentView& view)
{
    std::vector<int> counts;
    counts.reserve(static_cast<size_t>(view.PageCount()));
    for (int i = 0; i < view.PageCount(); ++i)
        counts.push_back(view.Page(i).RenderCount());
    return counts;
}

TEST_F(Placing, PointerMovesRepaintOnlyWhatTheyTouchAndRenderNoPageAgain)
{
    OpenDocuments();
    ChooseSignature();
    m_window->ClickPage({0, 200, 300});
    const HWND window = m_window->View().Hwnd();
    const POINT start = m_window->Reach({0, 300, 400});
    m_window->SendMouse(WM_MOUSEMOVE, start);
    // Painting now clears what the placement and the first pointer move left behind. The counts
    // taken next are the baseline for the whole test.
    UpdateWindow(window);
    const std::vector<int> rendered = RenderCounts(m_window->View());

    const RECT client = m_window->View().ClientRect();
    // Reads the pending region, compares it with a third of the client area in each direction, and
    // then paints it, so that the next step starts from an empty region and is judged alone.
    const auto expectSmall = [&](const char* what) {
        const RECT pending = PendingRepaint(window);
        SCOPED_TRACE(what);
        EXPECT_LT(pending.right - pending.left, (client.right - client.left) / 3);
        EXPECT_LT(pending.bottom - pending.top, (client.bottom - client.top) / 3);
        UpdateWindow(window);
    };
    for (int step = 1; step <= 4; ++step) {
        m_window->SendMouse(WM_MOUSEMOVE, {start.x + 7 * step, start.y + 3 * step});
        expectSmall("the preview");
    }

    // Under the Hand tool, a move and a turn of the placed signature.
    ChooseSignature();
    const POINT center = DeviceCenterOf(SignAnnots()[0]);
    m_window->SendMouse(WM_MOUSEMOVE, center);
    m_window->ClickPage({0, 200, 300});
    // The selection frame drawn by the click is painted first, so that it does not count towards
    // the first step of the move.
    UpdateWindow(window);
    m_window->SendMouse(WM_LBUTTONDOWN, center, MK_LBUTTON);
    for (int step = 1; step <= 4; ++step) {
        m_window->SendMouse(WM_MOUSEMOVE, {center.x + 9 * step, center.y + 4 * step}, MK_LBUTTON);
        expectSmall("a move");
    }
    // The release point equals the last step, 4 * 9 = 36 and 4 * 4 = 16, so letting go adds no
    // further movement. The turn below ends the same way at 32 and 8.
    m_window->SendMouse(WM_LBUTTONUP, {center.x + 36, center.y + 16});
    UpdateWindow(window);

    const POINT grip = RotationGrip();
    m_window->SendMouse(WM_MOUSEMOVE, grip);
    m_window->SendMouse(WM_LBUTTONDOWN, grip, MK_LBUTTON);
    for (int step = 1; step <= 4; ++step) {
        m_window->SendMouse(WM_MOUSEMOVE, {grip.x + 8 * step, grip.y + 2 * step}, MK_LBUTTON);
        expectSmall("a turn");
    }
    m_window->SendMouse(WM_LBUTTONUP, {grip.x + 32, grip.y + 8});
    UpdateWindow(window);
    // Compared only at the end, so it covers the preview, the move and the turn with their
    // releases: none of them may render a page again.
    EXPECT_EQ(RenderCounts(m_window->View()), rendered);
}

TEST_F(Placing, InARotatedViewTheSignatureStandsUprightOnEveryPage)
{
    ASSERT_NO_FATAL_FAILURE(PlaceInTurnedView());
    const HostViewAnnot upright = SignAnnots()[0];
    const HostViewAnnot turned = SignAnnots()[1];
    EXPECT_EQ(IntegerOf(upright, "Rotate"), 90);
    EXPECT_THAT(MatrixOf(FormOf(upright)), ElementsAre(0, 1, -1, 0, 0, 0));
    // In page space the upright signature lies on its side, so its height of 20 is the width of
    // the rectangle.
    EXPECT_NEAR(RectOf(upright).Width(), 20, 1);
    // The second page has a quarter turn of its own, which adds to that of the view: 90 + 90 =
    // 180.
    EXPECT_EQ(IntegerOf(turned, "Rotate"), 180);
    EXPECT_THAT(MatrixOf(FormOf(turned)), ElementsAre(-1, 0, 0, -1, 0, 0));
    // The pointer goes to the same page but 150 to the side of the signature, so that nothing
    // drawn at the pointer covers the pixels that are examined.
    m_window->MoveMouse({1, 450, 200});
    m_window->SaveScreenshot(L"placing-rotated-view");
    EXPECT_TRUE(LooksUpright(turned));
    m_window->MoveMouse({0, 450, 200});
    EXPECT_TRUE(LooksUpright(upright));
}

TEST_F(Placing, PlacementsSavedInATurnedViewStandUprightWhenOpenedAgainUpright)
{
    ASSERT_NO_FATAL_FAILURE(PlaceInTurnedView());
    // The rectangles are copied, because the annotations they come from are gone once the tab is
    // closed.
    std::vector<HostFloatRect> placed;
    for (const HostViewAnnot annot : SignAnnots())
        placed.push_back(RectOf(annot));
    const test::Path file = m_folder / L"saved turned.pdf";
    ASSERT_TRUE(HostDocSaveAs(HostAppGetActiveDoc(), file.c_str(), 0, 0, 0, 0));
    m_window->CloseTab(1);
    m_window->Open(file);

    // Each turns back with the view, about its centre.
    ASSERT_EQ(SignAnnots().size(), 2u);
    // The view is upright again after opening, so both lose 90 degrees: 90 becomes 0, and 180 on
    // the turned page becomes 90.
    const struct {
        int rotate;
        std::vector<float> matrix;
    } expected[] = {{0, {1, 0, 0, 1, 0, 0}}, {90, {0, 1, -1, 0, 0, 0}}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const HostViewAnnot annot = SignAnnots()[i];
        const HostFloatRect rect = RectOf(annot);
        EXPECT_EQ(IntegerOf(annot, "Rotate"), expected[i].rotate);
        EXPECT_EQ(MatrixOf(FormOf(annot)), expected[i].matrix);
        // A quarter turn swaps width and height. The sums of opposite edges are twice the centre,
        // so comparing them shows that the box turned about its centre and did not wander.
        EXPECT_NEAR(rect.Width(), placed[i].Height(), 0.01);
        EXPECT_NEAR(rect.Height(), placed[i].Width(), 0.01);
        EXPECT_NEAR(rect.left + rect.right, placed[i].left + placed[i].right, 0.01);
        EXPECT_NEAR(rect.bottom + rect.top, placed[i].bottom + placed[i].top, 0.01);
        const RECT shown = DeviceRectOf(annot);
        EXPECT_GT(shown.right - shown.left, 2 * (shown.bottom - shown.top));
        // LooksUpright judges the pixels shown, so the annotation is first brought into the middle
        // of the view.
        m_window->View().CentreOn(DeviceCenterOf(annot));
        EXPECT_TRUE(LooksUpright(annot));
    }
}

TEST_F(Placing, ClosingADocumentDropsAllThatIsKeptForItWhetherOrNotItIsActive)
{
    const test::MessageBoxRecorder boxes;
    const HostDoc loaded =
        m_window->Open(WriteSignedPdfIn(m_folder.path(), L"loaded.pdf", {"/Rotate 0 /Index 0"}));
    CVelmorSignMgr& manager = *theApp.m_pSignMgr;
    // Opening alone already adds a record, because the annotation's index 0 names a stored
    // signature.
    ASSERT_EQ(manager.m_vecPlaced.size(), 1u);
    const HostDoc active = OpenDocuments();
    ChooseSignature();
    m_window->ClickPage({0, 200, 300});
    ASSERT_EQ(manager.m_vecPlaced.size(), 2u);
    ASSERT_TRUE(FindSignPlacement(loaded));
    ASSERT_TRUE(manager.m_mapLoadedAnnots.contains(loaded));

    // It is not the active document when it closes.
    m_window->CloseTab(0);
    ASSERT_EQ(m_window->TabTitles().size(), 2u);
    EXPECT_EQ(HostAppGetActiveDoc(), active);
    ASSERT_EQ(manager.m_vecPlaced.size(), 1u);
    EXPECT_EQ(manager.m_vecPlaced[0].m_hAnnot, SignAnnots().at(0));
    EXPECT_FALSE(FindSignPlacement(loaded));
    EXPECT_FALSE(manager.m_mapLoadedAnnots.contains(loaded));
    EXPECT_TRUE(FindSignPlacement(active));
    EXPECT_TRUE(boxes.Shown().empty());

    // A document opened next may get the same handle; it starts with nothing of the other's.
    const HostDoc next = m_window->Open(m_folder / L"loaded.pdf");
    ASSERT_EQ(manager.m_vecPlaced.size(), 2u);
    // If a record of the closed document had survived under a reused handle, the slot would name
    // that document's object instead of the form found in this file.
    EXPECT_EQ(AppearanceOf(SignAnnots().at(0)), GetSignPlacementSlot(next, true, 0));
    EXPECT_EQ(HostPdfDictGetRect(FormOf(SignAnnots()[0]), "BBox"), (HostFloatRect{0, 0, 300, 100}));
}

TEST_F(Placing, SignaturesLoadedWithWildRotationsAndIndicesStayInBounds)
{
    const test::Path file =
        WriteSignedPdfIn(m_folder.path(), L"wild.pdf",
                         {"/Rotate 2147483647 /Index 2147483647", "/Rotate -2147483648 /Index -7",
                          "/Rotate 45 /Index 99999", "/Rotate 90 /Index 0"});
    m_window->Open(file);
    ASSERT_EQ(SignAnnots().size(), 4u);
    // Only the one whose index names a stored signature is a placement of it.
    ASSERT_EQ(theApp.m_pSignMgr->m_vecPlaced.size(), 1u);
    EXPECT_EQ(theApp.m_pSignMgr->m_vecPlaced[0].m_hAnnot, SignAnnots()[3]);

    UseHandTool();
    for (const HostViewAnnot annot : SignAnnots()) {
        const POINT center = DeviceCenterOf(annot);
        m_window->SendMouse(WM_MOUSEMOVE, center);
        // The click in the corner of the page comes between two annotations, so that each press
        // starts afresh instead of going on with the one before.
        m_window->ClickPage({0, 0, 0});
        m_window->SendMouse(WM_LBUTTONDOWN, center, MK_LBUTTON);
        m_window->SendMouse(WM_LBUTTONUP, center);
        const POINT grip = RotationGrip();
        // Turning starts from the angle that was loaded, so this drag takes each of the wild
        // values through the arithmetic of the turn.
        DragInWindow(grip, {grip.x + 40, grip.y + 10});
    }
    m_window->PressKey(VK_DELETE);
    // The key removes the annotation that was pressed last and leaves the other three.
    EXPECT_EQ(SignAnnots().size(), 3u);
}

} // namespace

namespace {

TEST_F(Placing, TheSigningToolMovesAndResizesTheFocusedSignatureAndSelectsByAClick)
{
    OpenDocuments();
    ChooseSignature();
    m_window->ClickPage({0, 200, 300});
    m_window->ClickPage({0, 200, 450});
    ASSERT_EQ(SignAnnots().size(), 2u);
    const HostViewAnnot first = SignAnnots()[0];
    const HostViewAnnot second = SignAnnots()[1];
    ASSERT_EQ(Focused(), second);

    // A click on another signature selects it and places nothing.
    m_window->SendMouse(WM_MOUSEMOVE, DeviceCenterOf(first));
    m_window->ClickPage({0, 200, 300});
    EXPECT_EQ(SignAnnots().size(), 2u);
    EXPECT_EQ(Focused(), first);

    const HostFloatRect placed = RectOf(first);
    const POINT center = DeviceCenterOf(first);
    // Distances below are in page points and are converted to pixels for the mouse, so the
    // expected values hold at any zoom.
    const double pixels = m_window->View().PixelsPerPoint();
    DragInWindow(center,
                 {center.x + std::lround(60 * pixels), center.y + std::lround(30 * pixels)});
    const HostFloatRect moved = RectOf(first);
    EXPECT_NEAR(moved.left - placed.left, 60, 2);
    // Page coordinates grow upwards, so a drag of 30 down lowers the top edge by 30.
    EXPECT_NEAR(moved.top - placed.top, -30, 2);
    EXPECT_NEAR(moved.Width(), placed.Width(), 0.5);

    const RECT device = DeviceRectOf(first);
    // The drag starts on the bottom right corner, where the handle takes it instead of the body.
    // 45 by 15 keeps the 3 to 1 shape; from 60 wide it leads to 105, which is 1.75 times as much.
    DragInWindow({device.right, device.bottom}, {device.right + std::lround(45 * pixels),
                                                 device.bottom + std::lround(15 * pixels)});
    const HostFloatRect grown = RectOf(first);
    EXPECT_GT(grown.Width(), moved.Width() * 1.5);
    EXPECT_NEAR(grown.Width() / grown.Height(), 3, 0.15);
    EXPECT_NEAR(grown.left, moved.left, 1);
    EXPECT_EQ(SignAnnots().size(), 2u);
    // One step takes back the resize only; the move before it must remain.
    Undo();
    EXPECT_EQ(RectOf(first), moved);

    // With Shift the dragged rectangle is a square.
    const POINT from = m_window->Reach({0, 350, 150});
    // 68 by 22 is close to the signature's own 3 to 1, so only the Shift key can make the result a
    // square.
    DragInWindow(from, {from.x + std::lround(68 * pixels), from.y + std::lround(22 * pixels)},
                 MK_SHIFT);
    ASSERT_EQ(SignAnnots().size(), 3u);
    const HostFloatRect square = RectOf(SignAnnots()[2]);
    EXPECT_NEAR(square.Width(), square.Height(), 1);
}

} // namespace

namespace {

// What the ink-signature feature hears, and the document that it holds.
HostDoc g_inkDoc = nullptr;
// One entry for each report, repeats included, so the tests can check how often the feature was
// told and not only that it was.
std::vector<HostDoc> g_inkConflicts;

// A null g_inkDoc means that no document is held.
int InkHoldsDoc(HostDoc doc)
{
    return doc == g_inkDoc;
}

void InkConflict(HostDoc doc)
{
    g_inkConflicts.push_back(doc);
}

TEST_F(Placing, ADocumentHeldByTheInkSignatureFeatureTakesNoSignature)
{
    const HostHft table = HostHftNew(kInkSignatureTableSize);
    // The cast drops the function's type, so the index and the signature must both match what the
    // reader of the table expects: 0 for the report, 1 for the question.
    HostHftSetEntry(table, 0, reinterpret_cast<HostFunction>(&InkConflict));
    HostHftSetEntry(table, 1, reinterpret_cast<HostFunction>(&InkHoldsDoc));
    ASSERT_TRUE(HostHftPublish(kInkSignatureTableName, kInkSignatureTableVersion, table));
    // The list is global and outlives a test, so it is emptied before the first choice.
    g_inkConflicts.clear();
    g_inkDoc = OpenDocuments();

    ChooseSignature();
    EXPECT_NE(ActiveToolName(), "VelmorSign Tool");
    // Exactly one report for the choice. The click after it adds none, as the list of two at the
    // end shows.
    EXPECT_THAT(g_inkConflicts, ElementsAre(g_inkDoc));
    m_window->ClickPage({0, 200, 300});
    EXPECT_TRUE(SignAnnots().empty());

    // The other document takes one, which cannot be pasted into the held one.
    m_window->ClickTab(0);
    ChooseSignature();
    m_window->ClickPage({0, 200, 300});
    ASSERT_EQ(SignAnnots().size(), 1u);
    m_window->PressKey('C', VK_CONTROL);
    m_window->ClickTab(1);
    UseHandTool();
    m_window->MoveMouse({0, 300, 300});
    // The signature on the clipboard is allowed in its own document; the paste is refused because
    // of the document it goes to, and that is the second report.
    m_window->PressKey('V', VK_CONTROL);
    EXPECT_TRUE(SignAnnots().empty());
    EXPECT_THAT(g_inkConflicts, ElementsAre(g_inkDoc, g_inkDoc));
    // The table stays published, so the held document is cleared; otherwise a later test could
    // meet the same handle and be refused.
    g_inkDoc = nullptr;
}

} // namespace

namespace {

TEST_F(Placing, AnAnnotationWhoseAppearanceCannotBeMadeIsTakenAwayAgain)
{
    const HostDoc doc = OpenDocuments();
    // A slot that names no object of the document, as a stale record would.
    SetSignPlacementSlot(doc, 0, true, 999999, 0);
    ChooseSignature();
    m_window->ClickPage({0, 200, 300});
    EXPECT_TRUE(SignAnnots().empty());
    EXPECT_TRUE(theApp.m_pSignMgr->m_vecPlaced.empty());
    // The host's own count is checked too, because an annotation could be gone from the plug-in's
    // list and still be in the document.
    EXPECT_EQ(HostDocCountAnnots(doc), 0);
}

} // namespace

namespace {

// Three stored signatures in this order in the gallery: red, green, and blue behind a password.
class Choosing : public test::EditorTest, protected test::PlacingDriver {
protected:
    static constexpr size_t kProtected = 2;

    Choosing() : PlacingDriver(Profile(), m_folder.path())
    {
        // The signatures are stored before the plug-in starts, so that it finds them when it
        // loads. The protected one is third by its order of 2, which kProtected relies on.
        test::StoreSignatures(Profile(), {{test::kRedInk}, {test::kGreenInk}});
        m_protectedFile =
            test::StoreProtectedSignature(Profile(), {.ink = test::kBlueInk, .order = 2}, "Geheim");
        StartLinkedPlugin(PlugInMain);
    }

    // Answers the password prompt with the password, or cancels it.
    void ChooseProtected(const std::wstring& password) const
    {
        // The prompt is modal and holds up the choice, so the second function answers it while the
        // first is still running. An empty password stands for cancelling.
        test::DriveDialogs([&] { ChooseSignature(kProtected); },
                           [&] {
                               const auto shown = test::WaitForDialog(L"SignPasswordDlg");
                               if (password.empty())
                                   return shown.Click(L"CancelBtn");
                               shown.Type(L"PasswordLineEdit", password);
                               shown.Click(L"OkBtn");
                           });
    }

    test::Path m_protectedFile;

    void ChooseInitials(size_t position) const
    {
        // Each signature has two cells, the full name and then the initials: position 0 has cells
        // 0 and 1, position 1 has 2 and 3.
        m_window->ClickGalleryItem("Velmor_Sign_Sign_Style", 2 * position + 1);
    }
};

TEST_F(Choosing, ADocumentTakesThePlacementsOfOneSignatureOnly)
{
    test::MessageBoxRecorder boxes;
    OpenDocuments();
    ChooseSignature(0);
    m_window->ClickPage({0, 200, 300});
    ASSERT_EQ(SignAnnots().size(), 1u);

    // The other signature is refused, and the tool put away.
    ChooseSignature(1);
    // Taking the texts also empties the recorder, so the later check for no boxes covers only what
    // comes after this one.
    EXPECT_THAT(boxes.TakeTexts(),
                ElementsAre(Translate(L"IDS_VELMOR_SIGN_CANNOT_CHANGE_SIGN_GROUP")));
    EXPECT_EQ(ActiveToolName(), "Hand");
    EXPECT_EQ(theApp.m_pSignMgr->m_nGalleryIndex, kNoGalleryIndex);
    m_window->ClickPage({0, 200, 500});
    EXPECT_EQ(SignAnnots().size(), 1u);

    // The initials of the signature that it holds go with it.
    ChooseInitials(0);
    EXPECT_EQ(ActiveToolName(), "VelmorSign Tool");
    m_window->ClickPage({0, 200, 500});
    ASSERT_EQ(SignAnnots().size(), 2u);
    // FullName is what tells initials from a full signature in the file; the limit to one
    // signature does not look at it.
    EXPECT_FALSE(HostPdfDictGetBoolean(Dict(SignAnnots()[1]), "FullName"));

    // The other document takes the other signature.
    m_window->ClickTab(0);
    // The limit holds for each document by itself, so the signature refused above is accepted
    // here.
    ChooseSignature(1);
    EXPECT_EQ(ActiveToolName(), "VelmorSign Tool");
    m_window->ClickPage({0, 200, 300});
    ASSERT_EQ(SignAnnots().size(), 1u);
    EXPECT_GT(GreenShareIn(SignAnnots()[0]), 0.05);
    EXPECT_THAT(boxes.TakeTexts(), testing::IsEmpty());
}

TEST_F(Choosing, AProtectedSignatureAsksForItsPasswordAtEveryChoice)
{
    OpenDocuments();
    ChooseProtected(L"");
    EXPECT_EQ(ActiveToolName(), "Hand");
    EXPECT_EQ(ChosenCell(), kNoGalleryIndex);
    m_window->ClickPage({0, 200, 300});
    EXPECT_TRUE(SignAnnots().empty());

    ChooseProtected(L"Geheim");
    ASSERT_EQ(ActiveToolName(), "VelmorSign Tool");
    m_window->ClickPage({0, 200, 300});
    ASSERT_EQ(SignAnnots().size(), 1u);

    // The tool is put away first, because a second click on the chosen signature would only switch
    // it off instead of asking again.
    UseHandTool();
    ChooseProtected(L"Geheim");
    EXPECT_EQ(ActiveToolName(), "VelmorSign Tool");
    m_window->ClickPage({0, 200, 500});
    ASSERT_EQ(SignAnnots().size(), 2u);
    for (const SignAnnotEntry& entry : theApp.m_pSignMgr->m_vecPlaced)
        EXPECT_EQ(test::Path(entry.m_strFilePath).filename(), m_protectedFile.filename());
}

TEST_F(Choosing, AnEditedSignatureIsNotPlacedBesideItsFormerSelf)
{
    test::MessageBoxRecorder boxes;
    OpenDocuments();
    ChooseSignature(0);
    m_window->ClickPage({0, 200, 300});
    ASSERT_EQ(SignAnnots().size(), 1u);

    // As an edit in the create dialog leaves it, with the tool still placing it.
    ++theApp.m_SignatureList.ItemAt(0)->m_nRevision;
    // The answer is set before the click, since the question comes up while the click is being
    // handled.
    boxes.Answer(IDNO);
    m_window->ClickPage({0, 200, 500});
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(Translate(L"IDS_STR_SWITCH_DEFAULT_SIGN")));
    EXPECT_EQ(SignAnnots().size(), 1u);
}

} // namespace

namespace {

// Declared ahead because the two types need each other: Refusal holds functions that take the
// fixture, and the fixture takes Refusal as its parameter.
class Refusals;

struct Refusal {
    const char* name;
    // Opens the document and brings about the moment of the refusal.
    std::function<void(Refusals&)> arrange;
    // The single step that must be refused. It runs apart from arrange, so that messages and use
    // events are counted for this step alone.
    std::function<void(Refusals&)> act;
    const wchar_t* text = nullptr; // none: the refusal is silent
    bool counted = false;          // the refused choice still counts as a use of the plug-in
    bool pressed = false;          // the act is a press with the signing tool, which stays
    bool cellStays = false;        // a click that is ignored leaves the gallery as it shows it
};

// Each way into placing that must refuse: a document that may not take annotations, one too large
// to be signed, a signed save that runs, and initials for a signature that a placement uses.
// The first signature has no initials, so its second cell offers to add them.
class Refusals : public test::EditorTest,
                 protected test::PlacingDriver,
                 public testing::WithParamInterface<Refusal> {
public:
    Refusals() : PlacingDriver(Profile(), m_folder.path())
    {
        test::StoreSignatures(
            Profile(), {{.ink = test::kRedInk, .hasInitials = false}, {.ink = test::kGreenInk}});
        StartLinkedPlugin(PlugInMain);
    }
    // The flag is global, so it is cleared here even when a test stops early; left set, it would
    // make the following tests refuse as well.
    ~Refusals() override { g_bSignedSaveBusy = false; }

    // The optional step works on the file before it is opened, which suits changes that the
    // document must have from the start, such as encryption.
    void OpenFile(const std::function<void(const test::Path&)>& prepare = {})
    {
        m_file = test::WriteTextPdf(m_folder / L"refusing.pdf", {"One"});
        if (prepare)
            prepare(m_file);
        m_window->Open(m_file);
    }
    void OpenLocked()
    {
        // The empty user password lets the file open without a prompt, while its permissions
        // forbid annotations.
        OpenFile([](const test::Path& file) { test::EncryptPdf(file, "", "--annotate=n"); });
    }
    void OpenReadOnly()
    {
        OpenFile();
        editor::Use(HostAppGetActiveDoc()).readOnly = true;
    }
    void OpenTooLarge()
    {
        OpenFile();
        // The file grows on disk after the document is open, to one byte above the limit, the
        // smallest size that must be refused.
        test::SetFileSize(m_file, kMaxSignedFileSize + 1);
    }
    void OpenAndChoose()
    {
        OpenFile();
        ChooseSignature(0);
        ASSERT_EQ(ActiveToolName(), kSignToolName);
    }
    void PlaceFirst()
    {
        OpenAndChoose();
        m_window->ClickPage({0, 200, 300});
        ASSERT_EQ(SignAnnots().size(), 1u);
    }
    void PlaceFirstAndPutTheToolAway()
    {
        PlaceFirst();
        UseHandTool();
    }

    void ClickCell(size_t cell) const
    {
        m_window->ClickGalleryItem("Velmor_Sign_Sign_Style", cell);
    }
    // Switches the tool on directly and so passes by the gallery, which is off for a document that
    // forbids annotations.
    static void Activate() { HostAppSetActiveTool(HostAppGetToolByName(kSignToolName), 1); }
    void Press() const { m_window->ClickPage({0, 300, 500}); }

    size_t UseEvents()
    {
        // The total of all uses recorded so far; the test compares two totals, since arranging may
        // already have added some.
        return std::ranges::count(test::UsageEvents(Profile()), "VelmorSign_UseVelmorSign");
    }

    static constexpr size_t kAddInitialsCell = 1;
    static constexpr size_t kOtherSignatureCell = 2;
    static constexpr size_t kOtherInitialsCell = 3;
    test::Path m_file;
};

TEST_P(Refusals, PlaceNothingAndSayWhyOnce)
{
    test::MessageBoxRecorder boxes;
    GetParam().arrange(*this);
    // A failed assertion in an arranging step does not end this test by itself. Without this
    // return, the act would run on a state that was never reached.
    if (HasFatalFailure())
        return;
    const size_t placed = SignAnnots().size();
    const size_t events = UseEvents();
    ASSERT_THAT(boxes.TakeTexts(), testing::IsEmpty());

    bool dialogOpened = false;
    // A dialog that opened against expectation would be modal and hold up the act, so the act runs
    // beside a driver that looks for it after things have settled.
    test::DriveDialogs([&] { GetParam().act(*this); },
                       [&] {
                           test::Settle();
                           dialogOpened = test::IsDialogOpen(L"CreateSignatureDlg");
                       });
    // Either empty or a single text, so comparing the whole list also catches a message shown
    // twice.
    std::vector<std::wstring> expected;
    if (GetParam().text)
        expected.push_back(Translate(GetParam().text));
    EXPECT_EQ(boxes.TakeTexts(), expected);
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(UseEvents() - events, GetParam().counted ? 1u : 0u);
    if (!GetParam().pressed) {
        EXPECT_NE(ActiveToolName(), kSignToolName);
        // Nor does the gallery show as chosen a cell that the tool does not place.
        if (!GetParam().cellStays) {
            EXPECT_EQ(ChosenCell(), kNoGalleryIndex);
        }
    }

    // Nor does the page take a signature afterwards.
    m_window->ClickPage({0, 300, 500});
    EXPECT_EQ(SignAnnots().size(), placed);
    // The host's count would reveal an annotation that was added without being listed as a
    // signature.
    EXPECT_EQ(HostDocCountAnnots(HostAppGetActiveDoc()), static_cast<int>(placed));
}

// The trailing flags follow the order counted, pressed, cellStays. FileTooLarge is the only case
// that counts as a use; its counterpart for initials shows the same text and does not.
INSTANTIATE_TEST_SUITE_P(
    EachWayIn, Refusals,
    testing::Values(
        // The gallery stays usable for a read-only document, and off for one that forbids
        // annotations.
        Refusal{"ReadOnlyFromTheGallery", &Refusals::OpenReadOnly,
                [](Refusals& test) { test.ClickCell(0); }, L"IDS_STR_NOCREATE_VELMOR_SIGN"},
        Refusal{"NoRightToAnnotateOnActivation", &Refusals::OpenLocked,
                [](Refusals&) { Refusals::Activate(); }, L"IDS_STR_NOCREATE_VELMOR_SIGN"},
        Refusal{"ReadOnlyOnAPress",
                [](Refusals& test) {
                    test.OpenAndChoose();
                    // Set only after the tool has become active, so the refusal must come from the
                    // press and not from the choice.
                    editor::Use(HostAppGetActiveDoc()).readOnly = true;
                },
                &Refusals::Press, L"IDS_STR_NOCREATE_VELMOR_SIGN", false, true},
        Refusal{"FileTooLarge", &Refusals::OpenTooLarge, [](Refusals& test) { test.ClickCell(0); },
                L"IDS_STRING_FILE_SIZE_LIMIT", true},
        Refusal{"FileTooLargeForInitials", &Refusals::OpenTooLarge,
                [](Refusals& test) { test.ClickCell(Refusals::kOtherInitialsCell); },
                L"IDS_STRING_FILE_SIZE_LIMIT"},
        Refusal{"SignedSaveRunningFromTheGallery",
                [](Refusals& test) {
                    test.OpenFile();
                    g_bSignedSaveBusy = true;
                },
                [](Refusals& test) { test.ClickCell(0); }, nullptr, false, false, true},
        Refusal{"SignedSaveRunningOnAPress",
                [](Refusals& test) {
                    test.OpenAndChoose();
                    // The save begins while the tool is already active. The press is then ignored
                    // without a message, and the tool stays.
                    g_bSignedSaveBusy = true;
                },
                &Refusals::Press, nullptr, false, true},
        Refusal{"InitialsForASignatureInUse", &Refusals::PlaceFirst,
                [](Refusals& test) { test.ClickCell(Refusals::kAddInitialsCell); },
                L"IDS_STRING_SIGN_IS_USING"},
        Refusal{"AnotherSignatureBesideAPlacedOne", &Refusals::PlaceFirstAndPutTheToolAway,
                [](Refusals& test) { test.ClickCell(Refusals::kOtherSignatureCell); },
                L"IDS_VELMOR_SIGN_CANNOT_CHANGE_SIGN_GROUP"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Red, green without initials, and blue, in this order in the gallery.
class AddingInitials : public test::EditorTest, protected test::PlacingDriver {
protected:
    // Green is at position 1, so its initials cell is 2 * 1 + 1 = 3, but only while red is the
    // default and comes first.
    static constexpr size_t kGreenInitialsCell = 3;

    AddingInitials() : PlacingDriver(Profile(), m_folder.path())
    {
        test::StoreSignatures(Profile(), {{.ink = test::kRedInk},
                                          {.ink = test::kGreenInk, .hasInitials = false},
                                          {.ink = test::kBlueInk}});
        StartLinkedPlugin(PlugInMain);
    }

    // Clicks the cell that adds the green signature's initials and types them, or cancels.
    void AddGreenInitials(bool agree) const
    {
        test::DriveDialogs(
            [&] { m_window->ClickGalleryItem("Velmor_Sign_Sign_Style", kGreenInitialsCell); },
            [&] {
                const test::ShownDialog shown = test::WaitForDialog(L"CreateSignatureDlg");
                if (!agree)
                    return shown.Click(L"cancelButton");
                // The initials are typed before OK, because green has none of its own to start
                // from.
                shown.Type(L"InitialsLineEdit", L"GI");
                shown.Click(L"okButton");
            });
    }

    // Found by its index in the list, which stays 1 when green becomes the default; only its
    // position in the gallery changes.
    static const SignatureItem& Green() { return *theApp.m_SignatureList.ItemAt(1); }
};

TEST_F(AddingInitials, TheDialogEditsThatSignatureAndThePlacementsKeepNamingTheirOwn)
{
    test::MessageBoxRecorder boxes;
    OpenDocuments();
    ChooseSignature(0);
    m_window->ClickPage({0, 200, 300});
    ASSERT_EQ(SignAnnots().size(), 1u);
    UseHandTool();

    AddGreenInitials(false);
    // Cancelling must leave everything as it was: no initials, red still the default, and no
    // signing tool.
    EXPECT_TRUE(Green().m_bNoInitials);
    EXPECT_EQ(theApp.m_SignatureList.m_nDefaultSignIndex, 0);
    EXPECT_EQ(ActiveToolName(), kHandToolName);

    // Green comes first once it has its initials; red, placed here, is second now.
    AddGreenInitials(true);
    ASSERT_FALSE(Green().m_bNoInitials);
    // List index 1 leads now, so the gallery shows the list as 1, 0, 2: green, red, blue.
    EXPECT_EQ(theApp.m_SignatureList.m_nDefaultSignIndex, 1);
    EXPECT_THAT(boxes.TakeTexts(), testing::IsEmpty());

    // Position 0 is green now, while the document holds red, so the choice is refused. Position 1
    // is red and is accepted, which works only if the placement's record followed its signature to
    // the new position.
    ChooseSignature(0);
    EXPECT_THAT(boxes.TakeTexts(),
                ElementsAre(Translate(L"IDS_VELMOR_SIGN_CANNOT_CHANGE_SIGN_GROUP")));
    ChooseSignature(1);
    ASSERT_EQ(ActiveToolName(), kSignToolName);
    m_window->ClickPage({0, 200, 500});
    ASSERT_EQ(SignAnnots().size(), 2u);
    // The colour proves that the second placement shows red itself and not whatever signature now
    // stands first.
    EXPECT_GT(RedShareIn(SignAnnots()[1]), 0.05);
    EXPECT_THAT(boxes.TakeTexts(), testing::IsEmpty());
}

} // namespace
