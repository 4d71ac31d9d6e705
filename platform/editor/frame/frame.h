// One top-level window of the editor: a ribbon, a strip of tabs, and the front tab's content.
// Frames are opened and closed through Frames. [UI thread]

#pragma once

#include "platform/editor/frame/tab.h"
#include "platform/editor/frame/tab_strip.h"
#include "platform/editor/ribbon/ribbon_window.h"

namespace editor {
class Frame;
}
HOST_HANDLE_OBJECT(HostFrame, editor::Frame);

namespace editor {

// Whether something that closes may ask the user first.
enum class Asking { Allowed, Never };

class Frame : public Window {
public:
    // Hidden at first. Each further frame stands a little lower than the one before.
    explicit Frame(int ordinal);

    HostFrame Handle() const { return m_loan.get(); }
    Ribbon& GetRibbon() const { return m_ribbonWindow->ribbon; }
    RibbonWindow& GetRibbonWindow() const { return *m_ribbonWindow; }
    TabStrip& GetTabStrip() const { return *m_tabStrip; }

    const std::vector<std::shared_ptr<Tab>>& Tabs() const { return m_tabs; }
    // Null without tabs.
    const std::shared_ptr<Tab>& FrontTab() const { return m_front; }

    // At the end or behind `after`. Only a first tab comes to the front by itself.
    void AddTab(std::shared_ptr<Tab> tab, const Tab* after = nullptr);
    void BringToFront(const Tab& tab);
    // False when the user keeps it open.
    bool CloseTab(const Tab& tab, Asking asking);
    void OnTabChanged();

private:
    // Null when it is not, or no longer, one of this frame's.
    std::shared_ptr<Tab> Share(const Tab& tab) const;
    void SetFront(std::shared_ptr<Tab> tab);
    void PlaceOnScreen(int ordinal);
    void LayOut();
    void PaintWelcome() const;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::unique_ptr<RibbonWindow> m_ribbonWindow;
    std::unique_ptr<TabStrip> m_tabStrip;
    std::vector<std::shared_ptr<Tab>> m_tabs;
    std::shared_ptr<Tab> m_front;
    Loan<HostFrame> m_loan{*this};
};

} // namespace editor
