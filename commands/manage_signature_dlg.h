// The signature manager: the stored signatures of one list, a row each with the full signature and
// the initials, and on each row the icons that upload it to the account as the default, edit it
// and delete it. Five rows show at a time; the scroll bar's value is the first of them.
//
// In service mode the list is the service's: the default row has the cloud mark, and rows can be
// uploaded. Otherwise a radio mark follows the selection. While an account worker runs the dialog
// is busy: it takes no input and does not close. [UI thread]

#pragma once

#include "commands/manage_list_geometry.h"
#include "commands/tooltip_dialog.h"
#include "platform/toolkit/scroll_bar.h"
#include "plugin/app/signature_list.h"
#include "plugin/base/plugin_dialog.h"

#include <memory>

class CManageSignatureDlg : public CPluginDialog {
public:
    CManageSignatureDlg(bool serviceMode, HWND parent);
    ~CManageSignatureDlg() override;

    // Must outlive the dialog.
    void SetSignatureList(SignatureList* list) { m_pList = list; }

    // Makes that item the only default one, in its files first and then in memory, and shows the
    // galleries' first pair as that signature. False, with nothing changed, when a file could not
    // be rewritten.
    [[nodiscard]] bool SetDefaultSignature(int index);
    void ShowNoSignatureState(bool empty);

    // The row actions (manage_signature_actions.cpp). Edit answers whether the signature was saved.
    bool OnEditSignature(int index);
    void OnDeleteSignature(int index);
    // Acts on the selected row.
    void OnUploadSignature();

    int GetSelectedRow() const { return m_nSelected; }
    int GetFirstRow() const { return m_pScrollBar ? m_pScrollBar->GetValue() : 0; }

protected:
    bool InitializeControls() override;
    int FilterDone(int result) override;

private:
    friend struct SignatureServiceParams;

    int Count() const { return m_pList ? m_pList->Count() : 0; }
    bool IsListEmpty() const;
    int LastFirstRow() const { return std::max(Count() - kManagerVisibleRows, 0); }
    ManagerListGeometry Geometry() const;

    bool HandleEvent(TesselLib::BaseGUIObject* sender, const TesselLib::Event& event);
    void OnShow();
    void OnTimer(int id);
    void OnPress(TesselLib::Point point);
    void OnHover(TesselLib::Point point);
    void OnWheel(const TesselLib::WheelEvent& wheel);
    void OnKey(TesselLib::BaseGUIObject* sender, TesselLib::Key key);
    void OnAddSignature();
    void ApplySkin();
    // The system's colours for the dialog, the labels over the list and the add button.
    void ApplyHighContrastColors();
    void SelectDefaultRow();
    // After the list changed its length: range, visibility and position of the scroll bar.
    void FitScrollBar(int firstRow);
    void ScrollToSelection();
    void Repaint();
    void ShowTipSoon(TesselLib::Point point, std::wstring title, std::wstring description);
    void ShowTip();
    void HideTip();
    // The first default item gets the cloud mark; `select` selects it too.
    void FindMarkedRows(bool select);

    // The account worker (manage_signature_actions.cpp): runs `mode` while the dialog waits.
    bool RunAccountWorker(bool upload, const SignatureItem* item);
    bool PassesPasswordCheck(const SignatureItem& item);
    bool RemoveSignature(int index);

    const bool m_bServiceMode;
    const float m_fScale;
    SignatureList* m_pList = nullptr;
    int m_nSelected = 0;
    int m_nCloudRow = -1;
    bool m_bBusy = false;

    TesselLib::Button* m_pAddButton = nullptr;
    TesselLib::Button* m_pCreateButton = nullptr;
    TesselLib::Button* m_pOkButton = nullptr;
    TesselLib::Button* m_pCancelButton = nullptr;
    TesselLib::Label* m_pNoSignIcon = nullptr;
    TesselLib::Label* m_pNoSignLabel = nullptr;
    TesselLib::Label* m_pTitleLabel = nullptr;
    TesselLib::Label* m_pFullLabel = nullptr;
    TesselLib::Label* m_pInitialsLabel = nullptr;
    TesselLib::ScrollBar* m_pScrollBar = nullptr;

    std::unique_ptr<CTooltipDialog> m_pTooltip;
    TesselLib::Point m_ptLastHover{-1, -1};
    std::wstring m_strTipTitle;
    std::wstring m_strTipDescription;
    bool m_bRepaintTimer = false;
    bool m_bShowTipTimer = false;
    bool m_bHideTipTimer = false;
};
