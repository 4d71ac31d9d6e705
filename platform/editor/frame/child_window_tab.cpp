// Tabs whose content is a child window that a plug-in fills, such as a pane of web pages.

#include "platform/editor/core/strings.h"
#include "platform/editor/frame/frames.h"
#include "platform/sdk/frame.h"

namespace editor {
namespace {

constexpr wchar_t kClassName[] = L"VelmorEditorChildWindow";

class ChildWindowTab : public Tab {
public:
    ChildWindowTab(const Frame& frame, std::wstring title, const ChildWindowDesc& desc)
        : m_title(std::move(title)), m_owner(desc.owner), m_release(desc.release)
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        windowClass.lpszClassName = kClassName;
        // Fails, harmlessly, from the second window on.
        RegisterClassW(&windowClass);
        m_window = CreateWindowExW(0, kClassName, m_title.c_str(),
                                   WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                   frame.Hwnd(), nullptr, windowClass.hInstance, nullptr);
        if (!m_window)
            throw std::runtime_error("a child window could not be made");
    }

    ~ChildWindowTab() override { Release(); }

    HWND Content() const override { return m_window; }
    std::wstring Title() const override { return m_title; }
    // The owner hears of it once its window, and all that it put in there, has gone.
    void OnClosing() override { Release(); }

private:
    void Release()
    {
        if (m_window)
            DestroyWindow(std::exchange(m_window, nullptr));
        if (const auto release = std::exchange(m_release, nullptr))
            release(m_owner);
    }

    std::wstring m_title;
    HWND m_window = nullptr;
    void* m_owner;
    ChildWindowDesc::ReleaseCallback m_release;
};

} // namespace

HOST_IMPLEMENTATION(HWND, HostAppCreateChildWindow,
                    (HostWideString title, int activate, const ChildWindowDesc* desc))
{
    Frame* frame = The<Frames>().Active();
    if (!frame || !desc || desc->size < sizeof(ChildWindowDesc))
        return nullptr;
    auto tab = std::make_shared<ChildWindowTab>(*frame, title ? Use(title) : std::wstring(), *desc);
    const HWND window = tab->Content();
    frame->AddTab(tab, frame->FrontTab().get());
    if (activate)
        frame->BringToFront(*tab);
    return window;
}

} // namespace editor
