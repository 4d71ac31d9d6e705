// The tip of whatever part of a window the pointer rests on. [UI thread]

#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace editor {

class Tooltip {
public:
    enum class Showing { ByItself, WhenTold };

    explicit Tooltip(HWND window, Showing showing = Showing::ByItself);
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;
    ~Tooltip() { DestroyWindow(m_tip); }

    // Replaces the earlier offer. Without any text there is no tip.
    void Offer(const RECT& area, const std::wstring& title, const std::wstring& description = {});
    void Withdraw() { Offer({}, {}); }
    // At a point of the window, for a tip that shows when told.
    void ShowAt(POINT point);

private:
    HWND m_tip;
    TTTOOLINFOW m_tool{};
};

} // namespace editor
