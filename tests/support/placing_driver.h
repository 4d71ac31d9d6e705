// Placing signatures with the mouse in a frame with two documents, and reading back what that made,
// through host operations and the window alone, so that tests of the built library can use it too.
//
//     class Placing : public test::EditorTest, protected test::PlacingDriver {
//         Placing() : PlacingDriver(Profile(), m_folder.path()) { StartBuiltPlugin(); }
//     };
//     OpenDocuments();
//     ChooseSignature();
//     m_window->ClickPage({0, 200, 300});

#pragma once

#include "platform/sdk/annot.h"
#include "platform/sdk/pdf_objects.h"
#include "tests/support/window_driver.h"

#include <optional>
#include <vector>

namespace test {

// The document's signature annotations, page after page; none without a document.
std::vector<HostViewAnnot> SignAnnotsOf(HostDoc doc);

class PlacingDriver {
public:
    // Stores a red signature in the profile, makes its user one who has used the plug-in before,
    // so that no welcome stands in the way, and opens the frame; the plug-in is to start next. The
    // documents are written into `folder`.
    PlacingDriver(editor::Profile& profile, Path folder);

    // Page 0 upright, page 1 with /Rotate 90, page 2 with a box that does not start at the origin.
    HostDoc OpenDocuments();

    // The active document's signature annotations, page after page.
    std::vector<HostViewAnnot> SignAnnots() const;
    static HostPdfDict Dict(HostViewAnnot annot);
    static HostFloatRect RectOf(HostViewAnnot annot);
    static int IntegerOf(HostViewAnnot annot, const char* key);
    static int AppearanceOf(HostViewAnnot annot);
    // The /AP /N form's dictionary.
    HostPdfDict FormOf(HostViewAnnot annot) const;
    static std::vector<float> MatrixOf(HostPdfDict form);
    static std::string NameOf(HostPdfDict dict, const char* key);
    // The object number of the form's image.
    static int ImageOf(HostPdfDict form);

    // In window pixels.
    POINT DeviceCenterOf(HostViewAnnot annot) const;
    RECT DeviceRectOf(HostViewAnnot annot) const;
    // Where the focused annotation's rotation handle is, and where it is once turned by `angle`
    // radians clockwise on the screen about the annotation's centre.
    POINT RotationGrip() const;
    POINT TurnedRotationGrip(double angle) const;
    // The share of red among the pixels inside the annotation as the window shows it.
    double RedShareIn(HostViewAnnot annot) const;
    double RedShareIn(const RECT& device) const;
    double GreenShareIn(HostViewAnnot annot) const;
    // Whether the window shows red at that fraction of the annotation's width and height, counted
    // from its top-left corner on the screen.
    bool IsRedAt(HostViewAnnot annot, double x, double y) const;
    // Whether the window shows red about a point of a page, as far as a preview of the default
    // size reaches.
    bool ShowsRedAround(PagePoint point) const;
    // The stored signature is an L: it stands upright when its bar is on the left.
    bool LooksUpright(HostViewAnnot annot) const;
    // Which cells of an 8 by 8 grid over the annotation, as the window shows it, are mostly red:
    // its look, wherever it stands and whatever page it is on.
    std::vector<bool> RedCellsIn(HostViewAnnot annot) const;

    void ChooseSignature(size_t position = 0) const;
    // With the left button, in a few steps, between points of the view's window.
    void DragInWindow(POINT from, POINT to, UINT keys = 0) const;
    void Undo() const;
    HostViewAnnot Focused() const;
    // Opens the context menu there and picks the menu's first item with the keyboard.
    void ChooseFirstMenuItemAt(POINT point) const;
    std::string ActiveToolName() const;
    void UseHandTool() const;

    // That many points right and down of a point of the view's window.
    POINT Offset(POINT point, double right, double down) const;
    // Under the Hand tool, as a click on it would.
    void Select(HostViewAnnot annot) const;
    // The active document's signature annotation with that rectangle, or null.
    HostViewAnnot WithRect(const HostFloatRect& rect) const;

    // Steps taken with the mouse that check the annotations, their forms and the pixels as they
    // go; a check that fails fails the test that takes the step.

    // With the signing tool: a click on each page and a drag on the first, four placements.
    void PlaceOnEveryKindOfPage() const;
    // What a step may change and Undo is to bring back.
    struct Placement {
        int page = -1;
        HostFloatRect rect;
        int rotate = 0;
        int appearance = 0;
        std::vector<float> matrix;
    };
    Placement PlacementOf(HostViewAnnot annot) const;
    // As it was before, and upright on the screen.
    void ExpectAsBefore(HostViewAnnot annot, const Placement& before) const;
    // Of the focused placement, each taken back by Undo.
    void MoveAndUndo(HostViewAnnot annot) const;
    void ResizeFromCornerAndUndo(HostViewAnnot annot) const;
    // A third of a quarter turn clockwise by the rotation handle. When given, `other` shares the
    // form and is to stay as it is.
    void TurnByAThird(HostViewAnnot annot, HostViewAnnot other = nullptr) const;
    // Zoomed out, onto page 1 and back by Undo; what stands on page 0 again, or null.
    HostViewAnnot MoveToTurnedPageAndBack(HostViewAnnot annot) const;
    // Grows it from its corner and makes that the default size by its menu; its grown rectangle.
    HostFloatRect MakeGrownSizeTheDefault(HostViewAnnot annot) const;
    // Checks that a placement has the grown size in whole points, as a default size keeps it.
    static void ExpectSizeOf(HostViewAnnot annot, const HostFloatRect& grown);
    // Into the first tab, whose document gets a form of its own; what was pasted, or null.
    HostViewAnnot PasteIntoOtherDocument() const;

    std::optional<ShownFrame> m_window;
    Path m_first;
    Path m_second;

private:
    Path m_files;
};

} // namespace test
