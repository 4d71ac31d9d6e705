// The tooltip of the signature manager's icons: a bold title and a description, a little to the
// right of and below the pointer. Show it with DoModeless; it hides itself after five seconds.

#pragma once

#include "plugin/base/plugin_dialog.h"

#include <string>

class CTooltipDialog : public CPluginDialog {
public:
    // As a title or a description in UpdateTip: leaves that text as it is.
    static constexpr wchar_t kKeepText[] = L"def";

    // `position` is the pointer's, on the screen. An empty text takes no room.
    CTooltipDialog(std::wstring title, std::wstring description, TesselLib::Point position,
                   HWND parent);

    // Starts the five seconds anew. A tooltip that is showing these texts stays where it is.
    void UpdateTip(TesselLib::Point position, const std::wstring& title,
                   const std::wstring& description);

    // For when the pointer has left: hides the tooltip in half a second, unless it is updated.
    void StartShortHide();
    bool IsShortHideStarted() const { return m_bShortHide; }

private:
    bool InitializeControls() override;
    void ApplyColors();
    void ApplyTexts();
    void MoveToPointer();
    void StartAutoHide();
    bool HandleEvent(const TesselLib::Event& event);

    TesselLib::Label* m_pTitleLabel = nullptr;
    TesselLib::Label* m_pDescriptionLabel = nullptr;
    std::wstring m_strTitle;
    std::wstring m_strDescription;
    TesselLib::Point m_ptPosition;
    bool m_bShortHide = false;
};
