// Works a frame of the editor as a person would, through window messages.
//
//     test::ShownFrame window;                  // before the plug-in starts, as the program does
//     StartBuiltPlugin();
//     window.Open(file);
//     window.ClickGalleryItem("Velmor_Sign_Sign_Style", 0);
//     window.ClickPage({0, 200, 500});
//
// An action returns when it has been handled, so one that opens a dialog belongs in the action of
// DriveDialogs, not in its script. What a person could not do throws, which fails the test.

#pragma once

#include "platform/editor/frame/frames.h"
#include "platform/editor/view/document_view.h"
#include "tests/support/files.h"
#include "tests/support/window_picture.h"

namespace test {

// In points from the top-left corner of the page as it is displayed. Pages count from 0.
struct PagePoint {
    int page;
    double x;
    double y;
};

class ShownFrame {
public:
    // Opens a new frame.
    ShownFrame() : ShownFrame(editor::The<editor::Frames>().Open()) {}
    explicit ShownFrame(editor::Frame& frame);

    bool IsOpen() const { return !m_frame.expired(); }
    editor::Frame& Frame() const;
    // Of the front tab.
    editor::DocumentView& View() const;
    editor::Document& Document() const { return View().GetDocument(); }
    std::vector<std::wstring> TabTitles() const;

    HostDoc Open(const Path& file) const;
    // The caption's close box.
    void Close() const;
    void ClickTab(size_t index) const;
    void CloseTab(size_t index) const;

    // Elements go by their names; the category that has one is clicked first. A click on a disabled
    // element is made too, and should do nothing.
    void Click(const std::string& element) const;
    // Through the drop-down when the item is not in the row that the ribbon shows.
    void ClickGalleryItem(const std::string& gallery, size_t position) const;
    void ClickDropDownEntry(const std::string& gallery, const std::string& entry) const;
    bool IsEnabled(const std::string& element) const;
    editor::RibbonElement& Element(const std::string& name) const;

    // Scrolls the point into view if need be, and gives its place in the view's window.
    POINT Reach(PagePoint point) const;
    void MoveMouse(PagePoint point) const;
    void ClickPage(PagePoint point) const;
    // With the left button, in a few steps.
    void Drag(PagePoint from, PagePoint to) const;
    // One mouse message to the view; `keys` are the MK_ bits, and GetKeyState agrees with them.
    void SendMouse(UINT message, POINT point, UINT keys = 0) const;
    // To the front tab. `modifier` is VK_CONTROL, VK_SHIFT or 0.
    void PressKey(UINT virtualKey, UINT modifier = 0) const;

    // What the screen shows.
    COLORREF PixelAt(PagePoint point) const;
    WindowPicture CaptureView() const;
    void SaveScreenshot(const std::wstring& name) const;

private:
    // Makes this the active frame, as a click would.
    editor::Frame& Use() const;
    void ShowCategoryOf(editor::RibbonElement& element) const;
    void ClickPart(editor::RibbonPart::Kind kind, const editor::RibbonElement* element,
                   size_t position = 0) const;
    POINT Locate(PagePoint point) const;

    std::weak_ptr<editor::Frame> m_frame;
};

} // namespace test
