/*
 * Wraps a tooltip control that holds a single tool, whose area and text Offer replaces. Depending
 * on the mode, the control either watches the window's mouse messages by itself or waits for
 * ShowAt.
 */
#include "platform/editor/frame/tooltip.h"
#include "platform/editor/frame/window.h"

namespace editor {

Tooltip::Tooltip(HWND window, Showing showing)
{
    InitCommonControls();
    m_tip = CreateWindowExW(WS_EX_TOPMOST | LayoutStyle(), TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, nullptr, nullptr,
                            nullptr, nullptr);
    m_tool.cbSize = sizeof m_tool;
    // TTF_SUBCLASS lets the control see the window's mouse messages. A tracked tip instead stands
    // exactly where ShowAt puts it and lets the mouse through to what lies below.
    m_tool.uFlags =
        showing == Showing::ByItself ? TTF_SUBCLASS : TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT;
    m_tool.hwnd = window;
    SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_tool));
    // Setting a width also makes the control break long text into lines.
    SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, Scaled(320));
}

void Tooltip::Offer(const RECT& area, const std::wstring& title, const std::wstring& description)
{
    // The control shows nothing for a title alone.
    std::wstring text = description.empty() ? title : description;
    const wchar_t* heading = description.empty() ? L"" : title.c_str();
    // A copy, so that m_tool does not keep a pointer to text that ends with this call.
    TTTOOLINFOW tool = m_tool;
    tool.rect = area;
    tool.lpszText = text.data();
    SendMessageW(m_tip, TTM_POP, 0, 0);
    SendMessageW(m_tip, TTM_SETTITLEW, TTI_NONE, reinterpret_cast<LPARAM>(heading));
    SendMessageW(m_tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Tooltip::ShowAt(POINT point)
{
    ClientToScreen(m_tool.hwnd, &point);
    // Takes screen coordinates, and comes before the activation so that the tip does not first
    // appear at its old place.
    SendMessageW(m_tip, TTM_TRACKPOSITION, 0, MAKELPARAM(point.x, point.y));
    SendMessageW(m_tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&m_tool));
}

} // namespace editor
