// The hidden window that stands for the whole editor, and which frame window is the main one.
// [UI thread]

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/editor/frame/window.h"

namespace editor {

// Null without frames. [any thread]
HWND MainWindow();
void SetMainWindow(HWND window);

// The window that a modal dialog for `parent` (null: the main window) should stand over: a dialog
// that already blocks it, such as the progress dialog, or else the window itself.
HWND OwnerForDialog(HWND parent);

class AppWindow : public Component, public Window {
public:
    AppWindow();
};

} // namespace editor
