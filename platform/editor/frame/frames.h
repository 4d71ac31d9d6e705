// The editor's frame windows, and which of them the user works in. They all close, unasked, before
// the plug-ins unload. [UI thread]

#pragma once

#include "platform/editor/frame/app_window.h"
#include "platform/editor/frame/event_records.h"
#include "platform/editor/frame/frame.h"

namespace editor {

class Frames : public Component {
public:
    // Shows a new frame, has the running plug-ins build their ribbons in it, and activates it.
    Frame& Open();
    // False when the user keeps one of its tabs open.
    bool Close(Frame& frame, Asking asking);
    void CloseAll();

    const std::vector<std::shared_ptr<Frame>>& All() const { return m_frames; }
    // Null without frames.
    Frame* Active() const { return m_active; }
    void Activate(Frame& frame);
    // Tells the tabs when the active frame's front tab is no longer the one it was.
    void FollowActiveTab();

    // The program's message loop.
    void RunUntilAllClosed() const;

    void BeforePluginsUnload() override;

    EventRecords<FrameEventCallbacks> events;

private:
    std::shared_ptr<Frame> Share(const Frame& frame) const;
    void SetActive(Frame* frame);

    // Made first, so that it outlasts this component.
    AppWindow& m_appWindow = The<AppWindow>();
    std::vector<std::shared_ptr<Frame>> m_frames;
    Frame* m_active = nullptr;
    std::weak_ptr<Tab> m_activeTab;
};

} // namespace editor
