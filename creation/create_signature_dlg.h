// The modal dialog in which a signature and its initials are made, or a stored one is edited.
//
// DoModal gives 1 when the signature was saved and the galleries refilled, else 0. A new signature
// is the last item of the list. An edit puts a *new* item at the same index, so keep no pointer to
// the item across the dialog. An edit of the account's default on the service's list is sent to
// the account too; when the service refuses it, the edit stays stored, the galleries show it, and
// the dialog stays open to try again. [UI thread]

#pragma once

#include "creation/signature_options.h"
#include "creation/signature_preview_widget.h"
#include "platform/toolkit/combo_box.h"
#include "plugin/base/plugin_dialog.h"

#include <memory>

class CreateSignatureDlg : public CPluginDialog, public SignatureInputOwner {
public:
    // `itemIndex` is the edited item's index in the list, -1 for a new signature. With
    // `focusInitials` a typed item opens with the focus in the field for its initials.
    CreateSignatureDlg(bool serviceMode, bool edit, int itemIndex, HWND parent, bool focusInitials);
    ~CreateSignatureDlg() override;

private:
    bool InitializeControls() override;
    void InitPreviewWidget();
    void FillFontBox();
    void LoadInitialState();
    void LoadEditedItem();
    void UpdateModeButtons(CreateMethod method);
    void ApplyTheme();
    void OnMethodButton(CreateMethod method);
    // With `show` false, hides the colour button and the font box where the method has no use for
    // them; with `show` true, shows them where it has.
    void ShowMethodTools(CreateMethod method, bool show);
    void OnFontSelected(int index);
    void OnChangeColor();
    static void OnColorPicked(COLORREF color, int reserved, void* dialog);
    // False, with the button as it was, when the swatch cannot be drawn or put on the button.
    bool ShowColorSwatch(COLORREF color);
    // The colour of the typed text and the drawn ink.
    void UseColor(COLORREF color);
    // Both; the colour is used even when its swatch cannot be shown.
    void SetColor(COLORREF color);
    void OnOptions();
    bool OnEvent(TesselLib::BaseGUIObject* sender, TesselLib::Event* event);
    void ApplyTextRule();

    // Saving (create_signature_save.cpp).
    void OnOK();
    bool SaveSignature();
    bool UploadEditedDefault();

    // SignatureInputOwner
    void EnableOk(bool enable) override;
    void OnNameTextChanged(const std::wstring& text) override;
    void OnInitialsTextChanged(const std::wstring& text) override;
    void CloseColorPicker() override;
    TesselLib::Rect GetActiveMethodButtonRect() const override;

    TesselLib::Button* MethodButton(CreateMethod method) const;

    TesselLib::Button* m_pMethodButtons[5] = {};
    TesselLib::Button* m_pOptionsButton = nullptr;
    TesselLib::Button* m_pColorButton = nullptr;
    TesselLib::Button* m_pOkButton = nullptr;
    TesselLib::Button* m_pCancelButton = nullptr;
    TesselLib::ComboBox* m_pFontBox = nullptr;
    int m_nRecommendedHeading = -1;
    int m_nAllFontsHeading = -1;
    int m_nSelectedFont = -1;

    CreateMethod m_nMethod = CreateMethod::None;
    std::wstring m_strNameText;
    std::wstring m_strInitialsText;
    COLORREF m_crTextColor = 0;
    std::wstring m_strFontName = L"Helvetica";
    const bool m_bEdit;
    const bool m_bFocusInitials;
    const int m_nItemIndex;
    bool m_bOnlineOffered = true;
    SignatureOptions m_options;
    std::unique_ptr<CSignaturePreviewWidget> m_pInput;
    bool m_bColorPickerOpen = false;
};

// Draws the colour button's picture: a disc of the colour inside a grey ring.
HostBitmapGuard MakeColorSwatch(COLORREF color);
