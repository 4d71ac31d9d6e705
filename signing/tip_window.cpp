/*
 * Takes down the floating window with its timer, measures it, and shows it beside the focused
 * annotation.
 */
#include "signing/tip_window.h"

#include "signing/page_view.h"
#include "signing/placing_geometry.h"
#include "signing/sign_annot.h"

void TipWindowHolder::TakeDown()
{
    // The timer belongs to no window, so destroying the window would not stop it.
    if (m_nTimer != kNoTimer)
        KillTimer(nullptr, std::exchange(m_nTimer, kNoTimer));
    m_pWindow.reset();
}

SIZE TipWindowHolder::WindowSize() const
{
    const RECT rect = m_pWindow ? m_pWindow->GetWindowRect() : RECT{};
    return {Width(rect), Height(rect)};
}

void ShowWindowNearFocusedAnnot(TipWindowHolder& holder, HostViewAnnot focused)
{
    // A window in a fixed mode is neither shown nor moved here.
    if (!holder.m_pWindow || !holder.m_hPageView ||
        holder.m_nMode >= TipWindowHolder::kFirstFixedMode)
        return;
    RECT client{};
    GetClientRect(HostPageViewGetWindow(holder.m_hPageView), &client);
    const RECT annot = ToDeviceRect(holder.m_hPageView, GetAnnotPageRect(focused));
    holder.m_pWindow->ShowWindow(SW_SHOW);
    holder.m_pWindow->MoveWindow(TipWindowRect(annot, holder.WindowSize(), client));
}
