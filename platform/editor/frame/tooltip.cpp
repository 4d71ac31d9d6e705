#include "platform/editor/frame/tooltip.h"
#include "platform/editor/frame/window.h"

namespace editor {

Tooltip::Tooltip(HWND window)
{
    InitCommonControls();
    m_tip = CreateWindowExW(WS_EX_TOPMOST | LayoutStyle(), TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, nullptr, nullptr,
                            nullptr, nullptr);
    m_tool.cbSize = sizeof m_tool;
    m_tool.uFlags = TTF_SUBCLASS;
    m_tool.hwnd = window;
    SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_tool));
    SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, Scaled(320));
}

void Tooltip::Offer(const RECT& area, const std::wstring& title, const std::wstring& description)
{
    // The control shows nothing for a title alone.
    std::wstring text = description.empty() ? title : description;
    const wchar_t* heading = description.empty() ? L"" : title.c_str();
    TTTOOLINFOW tool = m_tool;
    tool.rect = area;
    tool.lpszText = text.data();
    SendMessageW(m_tip, TTM_POP, 0, 0);
    SendMessageW(m_tip, TTM_SETTITLEW, TTI_NONE, reinterpret_cast<LPARAM>(heading));
    SendMessageW(m_tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

} // namespace editor
