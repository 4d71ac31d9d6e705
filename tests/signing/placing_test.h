// A frame with two documents and the plug-in started, whose signature gallery holds the stored
// signatures.

#pragma once

#include "platform/sdk/annot.h"
#include "platform/sdk/pdf_objects.h"
#include "tests/support/editor_test.h"
#include "tests/support/window_driver.h"

#include <optional>

class PlacingTest : public test::EditorTest {
protected:
    PlacingTest();
    ~PlacingTest() override;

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

    // In window pixels.
    POINT DeviceCenterOf(HostViewAnnot annot) const;
    RECT DeviceRectOf(HostViewAnnot annot) const;
    // The share of red among the pixels inside the annotation as the window shows it.
    double RedShareIn(HostViewAnnot annot) const;
    double GreenShareIn(HostViewAnnot annot) const;
    // Whether the window shows red at that fraction of the annotation's width and height, counted
    // from its top-left corner on the screen.
    bool IsRedAt(HostViewAnnot annot, double x, double y) const;
    // The stored signature is an L: it stands upright when its bar is on the left.
    bool LooksUpright(HostViewAnnot annot) const;

    void ChooseSignature(size_t position = 0) const;
    // With the left button, in a few steps, between points of the view's window.
    void DragInWindow(POINT from, POINT to, UINT keys = 0) const;
    void Undo() const;
    HostViewAnnot Focused() const;
    // Opens the context menu there and picks the menu's first item with the keyboard.
    void ChooseFirstMenuItemAt(POINT point) const;
    std::string ActiveToolName() const;
    void UseHandTool() const;

    std::optional<test::ShownFrame> m_window;
    test::Path m_first;
    test::Path m_second;
};
