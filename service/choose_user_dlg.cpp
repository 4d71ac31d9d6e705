#include "service/choose_user_dlg.h"

#include <algorithm>

using namespace TesselLib;

namespace {

constexpr int kButtonRadius = 5;

} // namespace

ChooseUserDlg::ChooseUserDlg(const std::vector<UserAccountEntry>& accounts, HWND parent)
    : CPluginDialog(L"ChooseUserDlg", parent), m_vecAccounts(accounts)
{
}

void ChooseUserDlg::SelectUserById(const std::wstring& companyId)
{
    const auto found = std::ranges::find(m_vecAccounts, companyId, &UserAccountEntry::companyId);
    if (found != m_vecAccounts.end())
        m_nSelected = static_cast<int>(found - m_vecAccounts.begin());
}

bool ChooseUserDlg::InitializeControls()
{
    m_pOkButton = Find<Button>(L"okButton");
    m_pCancelButton = Find<Button>(L"cancelButton");
    m_pScrollBar = Find<ScrollBar>(L"verticalScrollBar");
    m_pAccountLabel = Find<Label>(L"AccountLabel");
    if (!m_pOkButton || !m_pCancelButton || !m_pScrollBar || !m_pAccountLabel)
        return false;

    DoneOnClick(m_pOkButton, kAccepted);
    DoneOnClick(m_pCancelButton, kCancelled);
    SetUpScrollBar();
    SetEventProcedure([this](BaseGUIObject* sender, Event* event) {
        if (sender == this)
            OnEvent(*event);
        return false;
    });
    return true;
}

int ChooseUserDlg::LastFirstRow() const
{
    return std::max(Count() - kVisibleAccountRows, 0);
}

Rect ChooseUserDlg::GetListRect() const
{
    const Rect label = ScreenToClient(m_pAccountLabel->GetWindowRect());
    const Rect bar = ScreenToClient(m_pScrollBar->GetWindowRect());
    return {label.left, bar.top, bar.left, bar.bottom};
}

void ChooseUserDlg::SetUpScrollBar()
{
    m_pScrollBar->SetLineStep(1);
    m_pScrollBar->SetPageStep(kVisibleAccountRows);
    m_pScrollBar->SetRange(0, LastFirstRow());
    m_pScrollBar->SetValue(std::min(m_nSelected, LastFirstRow()));
    m_pScrollBar->ValueChanged.Connect([this](int) { Update(); });
}

void ChooseUserDlg::OnEvent(const Event& event)
{
    if (event.type == EventType::Show)
        OnShow();
    else if (event.type == EventType::Paint)
        OnPaint(event.As<PaintEvent>().dc);
    else if (event.type == EventType::MousePress)
        OnMousePress(event.As<MouseEvent>().Position());
    else if (event.type == EventType::Wheel)
        OnWheel(event.As<WheelEvent>());
}

void ChooseUserDlg::OnShow()
{
    m_pScrollBar->Show(LastFirstRow() > 0);
    m_pAccountLabel->Show(false);
    ApplyOkCancelSkin(m_pOkButton, m_pCancelButton, kButtonRadius);
}

void ChooseUserDlg::OnPaint(HDC dc) const
{
    const AccountListView view{
        .dialog = *this,
        .accounts = m_vecAccounts,
        .list = GetListRect(),
        .scrollBarWidth = m_pScrollBar->IsVisible() ? m_pScrollBar->GetWindowRect().Width() : 0,
        .firstRow = m_pScrollBar->GetValue(),
        .selectedRow = m_nSelected,
        .font = reinterpret_cast<HFONT>(
            SendMessageW(m_pAccountLabel->GetPlatformWindow(), WM_GETFONT, 0, 0)),
    };
    PaintAccountList(dc, view);
}

void ChooseUserDlg::OnMousePress(Point point)
{
    const Rect list = GetListRect();
    const int row = m_pScrollBar->GetValue() + GetVisibleRowAt(point.y - list.top);
    if (list.Contains(point) && row < Count()) {
        m_nSelected = row;
        Update();
    }
}

void ChooseUserDlg::OnWheel(const WheelEvent& wheel)
{
    if (GetListRect().Contains(ScreenToClient(wheel.screenPosition)))
        m_pScrollBar->SetValue(m_pScrollBar->GetValue() + (wheel.delta < 0 ? 1 : -1));
}
