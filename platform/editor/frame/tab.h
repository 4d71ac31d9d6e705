// What a frame shows below its tab strip: a document, or any other child window of the frame. The
// frame places, shows, hides and focuses that window. [UI thread]

#pragma once

#include <windows.h>

#include <string>

namespace editor {

class Tab {
public:
    virtual ~Tab() = default;

    virtual HWND Content() const = 0;
    // Call Frame::OnTabChanged when either of these changes.
    virtual std::wstring Title() const = 0;
    virtual std::wstring Status() const { return {}; }

    // It has become, or is about to stop being, the front tab of the active frame.
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}

    // May ask the user.
    virtual bool AgreesToClose() { return true; }
    // The last call. The object may outlive it until the current message has been handled.
    virtual void OnClosing() {}
};

} // namespace editor
