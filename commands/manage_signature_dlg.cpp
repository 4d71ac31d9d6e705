#include "commands/manage_signature_dlg.h"

#include "commands/manage_list_painter.h"
#include "plugin/app/app.h"
#include "plugin/app/create_signature.h"
#include "plugin/base/dpi.h"
#include "plugin/base/skin.h"
#include "signing/sign_manager.h"
#include "store/signature_item.h"
#include "store/signature_records.h"
#include "store/store_transaction.h"

#include <algorithm>

using namespace TesselLib;

namespace {

constexpr int kRepaintTimer = 1;
constexpr int kShowTipTimer = 22;
constexpr int kHideTipTimer = 23;
constexpr int kRepaintDelay = 5;
constexpr int kTipDelay = 500;

constexpr int kButtonRadius = 5;
constexpr int kEmptyPictureSize = 120;

void SetCursorTo(const wchar_t* cursor)
{
    SetCursor(LoadCursorW(nullptr, cursor));
}

} // namespace

CManageSignatureDlg::CManageSignatureDlg(bool serviceMode, HWND parent)
    : CPluginDialog(L"StyleManageDlg", parent), m_bServiceMode(serviceMode),
      m_fScale(GetScreenDpiScale())
{
}

CManageSignatureDlg::~CManageSignatureDlg() = default;

bool CManageSignatureDlg::IsListEmpty() const
{
    return Count() == 0 || (Count() == 1 && m_pList->m_items[0]->m_bCreateEntry);
}

ManagerListGeometry CManageSignatureDlg::Geometry() const
{
    const Rect bar = ScreenToClient(m_pScrollBar->GetWindowRect());
    const Rect title = ScreenToClient(m_pTitleLabel->GetWindowRect());
    return {.list = {title.left, bar.top, bar.left, bar.bottom},
            .width = GetClientRect().Width(),
            .scale = m_fScale};
}

bool CManageSignatureDlg::InitializeControls()
{
    m_pAddButton = Find<Button>(L"addSignBtn");
    m_pCreateButton = Find<Button>(L"createSignBtn");
    m_pOkButton = Find<Button>(L"okBtn");
    m_pCancelButton = Find<Button>(L"cancelBtn");
    m_pNoSignIcon = Find<Label>(L"labelNoSignIcon");
    m_pNoSignLabel = Find<Label>(L"noSignLabel");
    m_pScrollBar = Find<ScrollBar>(L"signatureScrollBar");
    m_pTitleLabel = Find<Label>(L"TitleLabel");
    m_pFullLabel = Find<Label>(L"fullNumeLabel");
    m_pInitialsLabel = Find<Label>(L"initialsLabel");
    if (!m_pAddButton || !m_pCreateButton || !m_pOkButton || !m_pCancelButton || !m_pNoSignIcon ||
        !m_pNoSignLabel || !m_pScrollBar || !m_pTitleLabel || !m_pFullLabel || !m_pInitialsLabel)
        return false;

    m_pAddButton->Clicked.Connect([this] { OnAddSignature(); });
    m_pCreateButton->Clicked.Connect([this] { OnAddSignature(); });
    DoneOnClick(m_pOkButton, kAccepted);
    DoneOnClick(m_pCancelButton, kCancelled);
    m_pScrollBar->ValueChanged.Connect([this](int) { Update(); });

    const int pictureSide = static_cast<int>(m_fScale * kEmptyPictureSize);
    m_pNoSignIcon->SetMinimumSize({pictureSide, pictureSide});
    m_pNoSignIcon->SetMaximumSize({pictureSide, pictureSide});
    m_pOkButton->Show(false);

    m_pScrollBar->SetPageStep(kManagerVisibleRows - 1);
    m_pScrollBar->SetLineStep(1);
    m_pScrollBar->SetRange(0, LastFirstRow());
    m_pScrollBar->SetValue(0);
    if (IsSystemHighContrast())
        ApplyHighContrastColors();

    const auto procedure = [this](BaseGUIObject* sender, Event* event) {
        return HandleEvent(sender, *event);
    };
    SetEventProcedure(procedure);
    m_pAddButton->SetEventProcedure(procedure);
    return true;
}

void CManageSignatureDlg::ApplyHighContrastColors()
{
    const RGBColor background = GetSysColor(COLOR_BACKGROUND);
    const RGBColor text = GetSysColor(COLOR_BTNTEXT);
    SetBackgroundColor(background);
    for (Label* label : {m_pTitleLabel, m_pFullLabel, m_pInitialsLabel})
        label->SetTextColor(text);
    m_pAddButton->SetBackgroundColor(background, GetSysColor(COLOR_HIGHLIGHT), background);
    m_pAddButton->SetTextColor(text);
}

int CManageSignatureDlg::FilterDone(int result)
{
    return m_bBusy ? kStayOpen : result;
}

bool CManageSignatureDlg::HandleEvent(BaseGUIObject* sender, const Event& event)
{
    const bool onDialog = sender == this;
    switch (event.type) {
    case EventType::Timer:
        if (onDialog)
            OnTimer(event.As<TimerEvent>().id);
        return false;
    case EventType::MousePress:
        if (onDialog && !m_bBusy)
            OnPress(event.As<MouseEvent>().Position());
        return false;
    case EventType::MouseMove:
        if (m_bBusy)
            SetCursorTo(IDC_WAIT);
        else if (sender == m_pAddButton)
            SetCursorTo(IDC_HAND);
        else if (onDialog)
            OnHover(event.As<MouseEvent>().Position());
        return false;
    case EventType::KeyPress:
        // Enter on the add button edits the selected row, on its release.
        return sender == m_pAddButton && event.As<KeyEvent>().key == Key::Enter;
    case EventType::KeyRelease:
        if (!m_bBusy)
            OnKey(sender, event.As<KeyEvent>().key);
        return false;
    case EventType::Paint:
        if (onDialog) {
            const ManagerListView view{
                .dialog = *this,
                .list = *m_pList,
                .geometry = Geometry(),
                .firstRow = GetFirstRow(),
                .selectedRow = m_nSelected,
                .cloudRow = m_nCloudRow,
                .serviceMode = m_bServiceMode,
                .scrollBarShown = m_pScrollBar->IsVisible(),
            };
            if (!IsListEmpty())
                PaintManagerList(event.As<PaintEvent>().dc, view);
        }
        return false;
    case EventType::Show:
        if (onDialog)
            OnShow();
        return false;
    case EventType::Wheel:
        if (onDialog)
            OnWheel(event.As<WheelEvent>());
        return false;
    default:
        return false;
    }
}

void CManageSignatureDlg::OnShow()
{
    if (LastFirstRow() == 0)
        m_pScrollBar->Show(false);
    SelectDefaultRow();
    ApplySkin();
}

void CManageSignatureDlg::SelectDefaultRow()
{
    if (!m_pList || IsListEmpty()) {
        m_pScrollBar->Show(false);
        ShowNoSignatureState(true);
        return;
    }
    ShowNoSignatureState(false);
    FindMarkedRows(true);
    if (m_nCloudRow >= 0 && LastFirstRow() > 0)
        m_pScrollBar->SetValue(std::max(m_nCloudRow - (kManagerVisibleRows - 1), 0));
}

void CManageSignatureDlg::FindMarkedRows(bool select)
{
    m_nCloudRow = -1;
    for (int index = 0; index < Count(); ++index) {
        if (m_pList->m_items[index]->m_bDefault) {
            m_nCloudRow = index;
            break;
        }
    }
    if (select && m_nCloudRow >= 0)
        m_nSelected = m_nCloudRow;
}

void CManageSignatureDlg::ApplySkin()
{
    if (m_pNoSignIcon->IsVisible())
        SetSkinImage(m_pNoSignIcon, L"other_Velmor_eSign_signature", kEmptyPictureSize);
    if (IsSystemHighContrast())
        return;
    const int radius = static_cast<int>(m_fScale * kButtonRadius);
    ApplyButtonSkin(m_pCreateButton, radius, true);
    ApplyButtonSkin(m_pOkButton, radius, true);
    ApplyButtonSkin(m_pCancelButton, radius, false);
    ApplyButtonSkin(m_pAddButton, radius, false);
}

void CManageSignatureDlg::ShowNoSignatureState(bool empty)
{
    const bool shown = m_pCreateButton->IsVisible();
    m_pCreateButton->Show(empty);
    m_pNoSignIcon->Show(empty);
    m_pNoSignLabel->Show(empty);
    m_pFullLabel->Show(!empty);
    m_pInitialsLabel->Show(!empty);
    if (empty && !shown)
        ApplySkin();
    if (!empty && shown)
        m_bRepaintTimer = SetTimer(kRepaintTimer, kRepaintDelay) != 0;
}

void CManageSignatureDlg::Repaint()
{
    Update();
}

void CManageSignatureDlg::OnTimer(int id)
{
    if (id == kRepaintTimer) {
        KillTimer(kRepaintTimer);
        m_bRepaintTimer = false;
        Repaint();
    } else if (id == kShowTipTimer) {
        ShowTip();
    } else if (id == kHideTipTimer) {
        KillTimer(kHideTipTimer);
        m_bHideTipTimer = false;
        if (m_pTooltip)
            m_pTooltip->Show(false);
    }
}

void CManageSignatureDlg::OnPress(Point point)
{
    const ManagerListGeometry geometry = Geometry();
    if (!geometry.list.Contains(point) || m_pCreateButton->IsVisible())
        return;
    HideTip();
    const int row = GetFirstRow() + geometry.VisibleRowAt(point.y);
    if (row < Count()) {
        m_nSelected = row;
        Repaint();
    }
    if (m_bShowTipTimer) {
        KillTimer(kShowTipTimer);
        m_bShowTipTimer = false;
    }
    switch (geometry.IconAt(point, m_bServiceMode)) {
    case ManagerIcon::Edit:
        OnEditSignature(row);
        break;
    case ManagerIcon::Delete:
        if (row < Count())
            OnDeleteSignature(row);
        break;
    case ManagerIcon::Upload:
        if (row < Count())
            OnUploadSignature();
        break;
    case ManagerIcon::None:
        break;
    }
}

void CManageSignatureDlg::OnHover(Point point)
{
    const ManagerListGeometry geometry = Geometry();
    const int row = GetFirstRow() + geometry.VisibleRowAt(point.y);
    if (!geometry.list.Contains(point) || m_pCreateButton->IsVisible() || row >= Count())
        return;
    std::wstring title;
    std::wstring description;
    switch (geometry.IconAt(point, m_bServiceMode)) {
    case ManagerIcon::Edit:
        description = Translate(L"IDS_STRING_EDIT");
        break;
    case ManagerIcon::Delete:
        description = Translate(L"IDS_STRING_DELETE");
        break;
    case ManagerIcon::Upload:
        title = Translate(L"IDS_MANAGE_UPLOAD_SIGN_TITLE");
        description = Translate(L"IDS_MANAGE_UPLOAD_SIGN_DESCRIPTIONID");
        break;
    case ManagerIcon::None:
        SetCursorTo(IDC_ARROW);
        if (m_pTooltip)
            m_pTooltip->StartShortHide();
        if (m_bShowTipTimer) {
            KillTimer(kShowTipTimer);
            m_bShowTipTimer = false;
        }
        m_bHideTipTimer = SetTimer(kHideTipTimer, kTipDelay) != 0;
        return;
    }
    SetCursorTo(IDC_HAND);
    ShowTipSoon(point, std::move(title), std::move(description));
}

void CManageSignatureDlg::ShowTipSoon(Point point, std::wstring title, std::wstring description)
{
    if (point.x == m_ptLastHover.x && point.y == m_ptLastHover.y)
        return;
    m_ptLastHover = point;
    if (m_bHideTipTimer) {
        KillTimer(kHideTipTimer);
        m_bHideTipTimer = false;
    }
    m_bShowTipTimer = SetTimer(kShowTipTimer, kTipDelay) != 0;
    m_strTipTitle = std::move(title);
    m_strTipDescription = std::move(description);
}

void CManageSignatureDlg::ShowTip()
{
    KillTimer(kShowTipTimer);
    KillTimer(kHideTipTimer);
    m_bShowTipTimer = m_bHideTipTimer = false;
    if (m_pTooltip && (!m_pTooltip->IsVisible() || m_pTooltip->IsShortHideStarted()))
        m_pTooltip.reset();
    const Point position = ClientToScreen(m_ptLastHover);
    if (m_pTooltip) {
        m_pTooltip->UpdateTip(position, m_strTipTitle, m_strTipDescription);
        return;
    }
    m_pTooltip =
        std::make_unique<CTooltipDialog>(m_strTipTitle, m_strTipDescription, position, GetHandle());
    if (!m_pTooltip->DoModeless(true))
        m_pTooltip.reset();
}

void CManageSignatureDlg::HideTip()
{
    if (m_pTooltip)
        m_pTooltip->Show(false);
}

void CManageSignatureDlg::OnWheel(const WheelEvent& wheel)
{
    if (!Geometry().list.Contains(ScreenToClient(wheel.screenPosition)) || LastFirstRow() <= 0)
        return;
    const int first = GetFirstRow();
    const int wanted = std::clamp(first + (wheel.delta < 0 ? 1 : -1), 0, LastFirstRow());
    if (wanted != first)
        m_pScrollBar->SetValue(wanted);
}

void CManageSignatureDlg::OnKey(BaseGUIObject* sender, Key key)
{
    if (key == Key::Enter && sender == m_pAddButton) {
        OnEditSignature(m_nSelected);
        return;
    }
    if (IsListEmpty() || (key != Key::Up && key != Key::Down))
        return;
    if (key == Key::Up && m_nSelected > 0)
        --m_nSelected;
    else if (key == Key::Down && m_nSelected < Count() - 1)
        ++m_nSelected;
    ScrollToSelection();
    Repaint();
}

void CManageSignatureDlg::ScrollToSelection()
{
    if (m_pScrollBar->IsVisible())
        m_pScrollBar->SetValue(FirstRowShowing(m_nSelected, GetFirstRow(), LastFirstRow()));
}

void CManageSignatureDlg::FitScrollBar(int firstRow)
{
    m_pScrollBar->SetRange(0, LastFirstRow());
    m_pScrollBar->Show(LastFirstRow() > 0);
    m_pScrollBar->SetValue(std::min(firstRow, LastFirstRow()));
}

void CManageSignatureDlg::OnAddSignature()
{
    if (m_bBusy || !m_pList)
        return;
    if (m_bShowTipTimer) {
        KillTimer(kShowTipTimer);
        m_bShowTipTimer = false;
    }
    HideTip();
    const int before = IsListEmpty() ? 0 : Count();
    if (!RunCreateSignatureDialog(m_bServiceMode, GetHandle()))
        return;
    if (Count() != before) {
        FitScrollBar(LastFirstRow());
        m_nSelected = Count() - 1;
    }
    if (m_pCreateButton->IsVisible() && !IsListEmpty())
        ShowNoSignatureState(false);
    FindMarkedRows(false);
    Repaint();
}
