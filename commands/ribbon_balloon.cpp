/*
 * Points a balloon at a button of the sign panel and offers the tip for the apply-all button a
 * single time. The button's rectangle is turned into screen coordinates, the balloon is centred
 * below it, and only then is it given its shape and text and shown. Showing and later
 * repositioning share the same placing step, which leaves the balloon alone when the button has no
 * rectangle.
 */
#include "commands/ribbon_balloon.h"

#include "commands/cus_tool_tip_dlg.h"
#include "plugin/app/app.h"
#include "plugin/base/messages.h"
#include "plugin/base/preferences.h"
#include "plugin/base/rects.h"
#include "plugin/base/sign_gallery.h"

namespace {

constexpr wchar_t kPrefHadShowTooltip[] = L"HadShowTooltip";
constexpr float kBalloonGap = 6;
constexpr float kApplyAllExtraHeight = 8;

int Scaled(float measure)
{
    return static_cast<int>(measure * theApp.m_fDpiScale);
}

bool MoveBalloonUnderApplyAll(int extraHeight)
{
    const std::optional<RECT> button = GetSignPanelElementRect(kApplyAllElement);
    if (button)
        MoveBalloonUnder(*button, button->left + Width(*button) / 2, extraHeight);
    return button.has_value();
}

} // namespace

std::optional<RECT> GetSignPanelElementRect(const char* element)
{
    const HostRibbonBar bar = HostAppGetRibbonBar(nullptr);
    const HostRibbonCategory category = HostRibbonFindCategory(bar, kSignCategory);
    const HostRibbonElement found =
        HostRibbonFindElement(HostRibbonFindPanel(category, kSignPanel), element);
    if (!found || category != HostRibbonGetActiveCategory(bar))
        return std::nullopt;

    RECT rect{};
    HostRibbonElementGetRect(found, &rect);
    RECT frame{};
    GetWindowRect(HostAppGetMainWindow(), &frame);
    // The host gives the rectangle relative to the frame, and in a right-to-left layout its x
    // values count from the frame's right edge. With a frame from 100 to 1100 and an element from
    // 20 to 60, the result is 120 to 160, or 1040 to 1080 when mirrored.
    const LONG left = HostAppIsRightToLeft() ? frame.right - rect.right : frame.left + rect.left;
    return RECT{left, frame.top + rect.top, left + Width(rect), frame.top + rect.bottom};
}

void MoveBalloonUnder(const RECT& element, int x, int extraHeight)
{
    const RECT balloon = theApp.m_pTipDlg->GetWindowRect();
    const LONG left = x - Width(balloon) / 2;
    const LONG top = element.bottom + Scaled(kBalloonGap);
    // The height builds on the window's current one, so a non-zero `extraHeight` makes the balloon
    // grow with each call. Repositioning therefore passes 0.
    theApp.m_pTipDlg->MoveWindow(
        {left, top, left + Width(balloon), top + Height(balloon) + extraHeight});
}

void CVelmorSignApp::ShowApplyAllTooltip()
{
    if (HostAppPrefGetInt(kPrefSection, kPrefHadShowTooltip))
        return;
    // It is offered once, even if it cannot be shown now.
    HostAppPrefSetInt(kPrefSection, kPrefHadShowTooltip, 1);

    // The order matters: the move dereferences `m_pTipDlg`, so the null test has to come first,
    // and a balloon already on view is neither moved nor enlarged.
    if (!m_pTipDlg || m_pTipDlg->IsWindowVisible() ||
        !MoveBalloonUnderApplyAll(Scaled(kApplyAllExtraHeight)))
        return;
    m_pTipDlg->SetBalloonShape(Width(m_pTipDlg->GetWindowRect()) / 2);
    m_pTipDlg->SetTipText(Translate(L"IDS_STRING_TOOLTIP_DES"), false);
    // The keys stay with the page, where the user may want to undo or delete the placement.
    m_pTipDlg->ShowWindow(SW_SHOWNA);
}

void CVelmorSignApp::RepositionApplyAllTooltip()
{
    if (m_pTipDlg && m_pTipDlg->IsWindowVisible())
        MoveBalloonUnderApplyAll(0);
}
