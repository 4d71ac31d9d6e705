/*
 * Shows a title and a description beside the pointer and hides them by a timer. The first layout
 * and later updates go through the same text and position steps, and both restart the long delay.
 * When the pointer leaves, the short delay takes over the same timer, and a flag records this so
 * that the next update may move the tooltip.
 */
#include "commands/tooltip_dialog.h"

#include "plugin/base/dpi.h"
#include "plugin/base/skin.h"

#include <utility>

namespace {

// One timer serves both delays: setting it replaces the one that runs.
constexpr int kHideTimer = 1;
constexpr int kAutoHideMilliseconds = 5000;
constexpr int kShortHideMilliseconds = 500;

constexpr int kPointerOffset = 15;
constexpr double kTitleEnlargement = 2;

// True when the text has changed.
bool UpdateText(std::wstring& text, const std::wstring& wanted)
{
    // `std::exchange` stores the new text and returns the old one for the comparison. Going from
    // "A" to "B" gives true, a second "B" gives false, and `kKeepText` is never stored.
    return wanted != CTooltipDialog::kKeepText && std::exchange(text, wanted) != wanted;
}

void ShowText(TesselLib::Label& label, const std::wstring& text)
{
    label.SetText(text);
    label.Show(!text.empty());
}

} // namespace

CTooltipDialog::CTooltipDialog(std::wstring title, std::wstring description,
                               TesselLib::Point position, HWND parent)
    : CPluginDialog(L"tooltip", parent, Frame::ToolTip), m_strTitle(std::move(title)),
      m_strDescription(std::move(description)), m_ptPosition(position)
{
}

bool CTooltipDialog::InitializeControls()
{
    m_pTitleLabel = Find<TesselLib::Label>(L"titleLable");
    m_pDescriptionLabel = Find<TesselLib::Label>(L"descriptionLabel");
    if (!m_pTitleLabel || !m_pDescriptionLabel)
        return false;

    ApplyColors();
    ApplyTexts();
    TesselLib::FontData font = m_pTitleLabel->GetFont();
    font.bold = 1;
    // The layout's size is the base: at a screen scale of 1.5 the title grows by 3.
    font.size += kTitleEnlargement * GetScreenDpiScale();
    m_pTitleLabel->SetFont(font);

    StartAutoHide();
    MoveToPointer();
    SetEventProcedure([this](auto*, TesselLib::Event* event) { return HandleEvent(*event); });
    return true;
}

void CTooltipDialog::ApplyColors()
{
    if (!IsSystemHighContrast()) {
        SetBackgroundColor(RGB(255, 255, 255));
        return;
    }
    SetBackgroundColor(GetSysColor(COLOR_BACKGROUND));
    m_pTitleLabel->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    m_pDescriptionLabel->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
}

void CTooltipDialog::ApplyTexts()
{
    ShowText(*m_pTitleLabel, m_strTitle);
    ShowText(*m_pDescriptionLabel, m_strDescription);
    Update();
}

void CTooltipDialog::MoveToPointer()
{
    MoveWindow({m_ptPosition.x + kPointerOffset, m_ptPosition.y + kPointerOffset});
}

void CTooltipDialog::UpdateTip(TesselLib::Point position, const std::wstring& title,
                               const std::wstring& description)
{
    // A tooltip whose layout could not be read has nothing to show.
    if (!m_pTitleLabel || !m_pDescriptionLabel)
        return;
    const bool titleChanged = UpdateText(m_strTitle, title);
    // The description is updated first in this expression. Were `titleChanged` tested first, a new
    // title would skip the call and leave the old description.
    const bool changed = UpdateText(m_strDescription, description) || titleChanged;
    if (changed)
        ApplyTexts();
    // `m_bShortHide` must be read before StartAutoHide clears it. It means that the pointer had
    // left, so the tooltip follows to the new position even if its texts are the same.
    if (changed || m_bShortHide || !IsVisible()) {
        m_ptPosition = position;
        MoveToPointer();
        Show(true);
    }
    StartAutoHide();
}

void CTooltipDialog::StartAutoHide()
{
    m_bShortHide = false;
    SetTimer(kHideTimer, kAutoHideMilliseconds);
}

void CTooltipDialog::StartShortHide()
{
    m_bShortHide = true;
    SetTimer(kHideTimer, kShortHideMilliseconds);
}

bool CTooltipDialog::HandleEvent(const TesselLib::Event& event)
{
    if (event.type == TesselLib::EventType::Timer &&
        event.As<TesselLib::TimerEvent>().id == kHideTimer) {
        // One tick is enough; the timer is set again by the next update or short hide.
        KillTimer(kHideTimer);
        Show(false);
    }
    return false;
}
