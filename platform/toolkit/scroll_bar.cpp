#include "platform/toolkit/scroll_bar.h"

#include <commctrl.h>

namespace TesselLib {

ScrollBar::ScrollBar(BaseGUIObject& parent)
{
    CreateChildWindow(parent, WC_SCROLLBARW, SBS_VERT);
    UpdateThumb();
}

void ScrollBar::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
    if (m_value < m_minimum || m_value > m_maximum)
        SetValue(m_value);
    UpdateThumb();
}

void ScrollBar::SetLineStep(int step)
{
    m_lineStep = step;
}

void ScrollBar::SetPageStep(int step)
{
    m_pageStep = std::max(step, 1);
    UpdateThumb();
}

void ScrollBar::SetValue(int value)
{
    m_value = std::clamp(value, m_minimum, m_maximum);
    UpdateThumb();
    ValueChanged.Emit(m_value);
}

int ScrollBar::ContentWidth() const
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

void ScrollBar::OnScroll(int request)
{
    const int value = std::clamp(RequestedValue(request), m_minimum, m_maximum);
    if (value != m_value)
        SetValue(value);
}

int ScrollBar::RequestedValue(int request) const
{
    switch (request) {
    case SB_LINEUP:
        return m_value - m_lineStep;
    case SB_LINEDOWN:
        return m_value + m_lineStep;
    case SB_PAGEUP:
        return m_value - m_pageStep;
    case SB_PAGEDOWN:
        return m_value + m_pageStep;
    case SB_TOP:
        return m_minimum;
    case SB_BOTTOM:
        return m_maximum;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(GetPlatformWindow(), SB_CTL, &info);
        return info.nTrackPos;
    }
    default:
        return m_value;
    }
}

// The native bar stops a page short of the end of its range.
void ScrollBar::UpdateThumb()
{
    const SCROLLINFO info{sizeof info,
                          SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                          m_minimum,
                          m_maximum + m_pageStep - 1,
                          static_cast<UINT>(m_pageStep),
                          m_value,
                          0};
    SetScrollInfo(GetPlatformWindow(), SB_CTL, &info, TRUE);
}

} // namespace TesselLib
