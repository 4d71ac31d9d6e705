/*
 * Owns the open frames and tracks which frame, and which tab in it, is the active one. Open, Close
 * and Activate pass through SetActive when the frame changes; it ends in FollowActiveTab, which
 * compares the front tab with the one it saw last and tells both. Frames call FollowActiveTab
 * themselves when only their front tab changes. An empty list of frames ends the message loop. The
 * functions at the end give plug-ins the same state by handle.
 */
#include "platform/editor/frame/frames.h"
#include "platform/editor/frame/commands.h"

namespace editor {
namespace {

// A window goes with its owner, but a plug-in's floating windows must outlive any one frame.
void HandOverOwnedWindows(HWND from, HWND to)
{
    std::pair owners(from, to);
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            const auto [oldOwner, newOwner] = *reinterpret_cast<decltype(owners)*>(data);
            // For a top-level window, GWLP_HWNDPARENT sets the owner and not a parent.
            if (GetWindow(window, GW_OWNER) == oldOwner)
                SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(newOwner));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&owners));
}

} // namespace

std::shared_ptr<Frame> Frames::Share(const Frame& frame) const
{
    const auto found = std::ranges::find(m_frames, &frame, &std::shared_ptr<Frame>::get);
    return found == m_frames.end() ? nullptr : *found;
}

Frame& Frames::Open()
{
    const auto frame = std::make_shared<Frame>(static_cast<int>(m_frames.size()));
    // Has to run before Activate, while m_active is still the frame to copy from.
    if (m_active)
        CopySignatureCommands(m_active->GetRibbon(), frame->GetRibbon());
    m_frames.push_back(frame);
    Activate(*frame);
    // By now the frame is listed and active, so a plug-in that asks for the active frame's ribbon
    // gets this one. The window is shown last, with its ribbon built and polled.
    Editor::Current().plugins.NotifyFrameCreated(frame->Handle());
    frame->GetRibbon().Poll();
    ShowWindow(frame->Hwnd(), SW_SHOW);
    return *frame;
}

bool Frames::Close(Frame& closing, Asking asking)
{
    const std::shared_ptr<Frame> frame = Share(closing);
    if (!frame)
        return true;
    // Looks at the list afresh each time, as CloseTab changes it. With A, B and C and B in front,
    // the order is C, A, B. If the user keeps one open, those closed before it stay closed.
    while (!frame->Tabs().empty()) {
        // The front tab goes last, so that no other is activated on the way.
        const auto& tabs = frame->Tabs();
        if (!frame->CloseTab(tabs.back() == frame->FrontTab() ? *tabs.front() : *tabs.back(),
                             asking))
            return false;
    }

    std::erase(m_frames, frame);
    if (m_active == frame.get())
        SetActive(m_frames.empty() ? nullptr : m_frames.back().get());
    frame->GetRibbon().ReleaseCommands();
    // Destroying a window destroys those it owns, so they move while it still exists. SetActive
    // has run already, so m_active is the heir.
    HandOverOwnedWindows(frame->Hwnd(), m_active ? m_active->Hwnd() : m_appWindow.Hwnd());
    // The object may live on until the outermost handler returns, but the user should see it go
    // now.
    ShowWindow(frame->Hwnd(), SW_HIDE);
    KeepWhileDispatching(frame);
    // The message loop may be waiting inside GetMessage, having handled a sent message there.
    PostMessageW(nullptr, WM_NULL, 0, 0);
    return true;
}

void Frames::CloseAll()
{
    // The active frame goes last, so that the others do not become active in turn just before they
    // close.
    while (!m_frames.empty())
        Close(m_frames.front().get() == m_active ? *m_frames.back() : *m_frames.front(),
              Asking::Never);
}

void Frames::Activate(Frame& frame)
{
    // WM_ACTIVATE can also come from a frame that is not listed yet or no longer; Share keeps such
    // a one from becoming active.
    if (m_active != &frame && Share(frame))
        SetActive(&frame);
}

void Frames::SetActive(Frame* frame)
{
    // Sent before m_active changes, so a callback that asks for the active frame still gets the
    // one being left.
    if (m_active)
        events.Send(&FrameEventCallbacks::OnFrameLeft);
    m_active = frame;
    SetMainWindow(frame ? frame->Hwnd() : nullptr);
    FollowActiveTab();
}

void Frames::FollowActiveTab()
{
    const std::shared_ptr<Tab> previous = m_activeTab.lock();
    const std::shared_ptr<Tab> next = m_active ? m_active->FrontTab() : nullptr;
    // Stored before the tabs are told, so that a nested call from one of them compares with the
    // new state. The pointer is weak and does not keep a closed tab alive.
    m_activeTab = next;
    if (previous && previous != next)
        previous->OnDeactivated();
    if (next && previous != next)
        next->OnActivated();
    if (m_active)
        m_active->GetRibbon().Poll();
}

void Frames::RunUntilAllClosed() const
{
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
    for (MSG message; !m_frames.empty() && GetMessageW(&message, nullptr, 0, 0) > 0;) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Frames::BeforePluginsUnload()
{
    // Closing still sends OnFrameLeft, so the callbacks are cleared only afterwards.
    CloseAll();
    events.Clear();
}

HOST_IMPLEMENTATION(int, HostAppGetFrameCount, ())
{
    return static_cast<int>(The<Frames>().All().size());
}

HOST_IMPLEMENTATION(HostFrame, HostAppGetFrame, (int index))
{
    // A negative index turns into a huge size_t, so at() throws for it just as for one past the
    // end.
    return The<Frames>().All().at(static_cast<size_t>(index))->Handle();
}

HOST_IMPLEMENTATION(HWND, HostFrameGetWindow, (HostFrame frame))
{
    return Use(frame).Hwnd();
}

HOST_IMPLEMENTATION(int, HostAppRegisterFrameEvents, (const FrameEventCallbacks* callbacks))
{
    return The<Frames>().events.Add(callbacks);
}

HOST_IMPLEMENTATION(int, HostAppHasRibbon, ())
{
    return Editor::Current().options.offersRibbon;
}

HOST_IMPLEMENTATION(HostRibbonBar, HostAppGetRibbonBar, (HostFrame handle))
{
    // A null handle stands for the active frame.
    const Frame* frame = handle ? &Use(handle) : The<Frames>().Active();
    return frame && HostAppHasRibbon() ? frame->GetRibbon().Handle() : nullptr;
}

} // namespace editor
