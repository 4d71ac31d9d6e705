// Works a toolkit dialog as a person would, through window messages, from the script of
// test::DriveDialogs (dialog_script.h). Any dialog of the process can be reached, whoever opened
// it.
//
// An element is named as in its layout, and found in embedded dialogs too. Where a name occurs
// twice, put names of its ancestors before it: L"initialsLabel/redoBtn". The empty name is the
// dialog itself. Points are client coordinates of the named element.
//
// Each action returns when its messages have been handled, or have led into another modal loop.
// An element that is missing, or that a person could not use, fails the test and ends the script.

#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/dialog.h"
#include "tests/support/dialog_script.h"
#include "tests/support/window_picture.h"

namespace test {

class ShownDialog {
public:
    using Point = TesselLib::Point;

    explicit ShownDialog(HWND window) : m_window(window) {}

    void Click(const std::wstring& name) const;
    void ClickAt(const std::wstring& name, Point point) const;
    void MoveMouse(const std::wstring& name, Point point) const;
    // One stroke with the left button.
    void Draw(const std::wstring& name, const std::vector<Point>& points) const;
    // Negative notches turn towards the user.
    void TurnWheel(const std::wstring& name, Point point, int notches) const;
    // Replaces what the field holds.
    void Type(const std::wstring& name, const std::wstring& text) const;
    // To the element that has the focus.
    void PressKey(UINT virtualKey, bool shift = false) const;
    // The combo box's or list's row with this text, in a list in its first column.
    void Choose(const std::wstring& name, const std::wstring& rowText) const;
    // `request` is SB_LINEDOWN or one of its kind.
    void Scroll(const std::wstring& name, int request) const;
    // The caption's close box.
    void Close() const;

    bool IsOpen() const { return IsWindowVisible(m_window); }
    void WaitUntilClosed() const;
    HWND GetWindow() const { return m_window; }

    std::wstring Text(const std::wstring& name) const { return Find(name).GetText(); }
    bool IsVisible(const std::wstring& name) const
    {
        return IsWindowVisible(Find(name).GetPlatformWindow());
    }
    bool IsEnabled(const std::wstring& name) const { return Find(name).IsEnabled(); }
    bool IsChecked(const std::wstring& name) const;
    std::wstring FocusedName() const;
    WindowPicture Capture(const std::wstring& name = {}) const;
    void SaveScreenshot(const std::wstring& fileName) const;

    // One line for each visible element that is cut off, too small for its text, or over another.
    std::vector<std::wstring> FindLayoutFaults() const;
    void ExpectTidy() const;

    TesselLib::BaseGUIObject& Find(const std::wstring& name) const;
    template <class Control>
    Control& Get(const std::wstring& name) const
    {
        return dynamic_cast<Control&>(Find(name));
    }

private:
    HWND FindUsable(const std::wstring& name) const;

    HWND m_window;
};

// A key's press to whatever window has the focus, with `modifier` (such as VK_SHIFT) held, and
// once that is handled, its release.
void PressKeyAtFocus(UINT virtualKey, UINT modifier = 0);

// `layoutName` is the layout file's name without ".ui.qx".
ShownDialog WaitForDialog(const std::wstring& layoutName);
bool IsDialogOpen(const std::wstring& layoutName);

} // namespace test
