// The input area of the create-signature dialog: the name and initials fields of the typed method,
// a preview page for each part for every method but drawing, and a drawing frame for each part.
// Around them it paints a frame whose notch points at the button of the active method.
//
// It keeps what was entered for the last method left and gives it back when the user returns,
// decides whether OK is enabled, and hands out the two parts. Embed it with CreateTabWindowEx.
// [UI thread]

#pragma once

#include "creation/sign_draw_view.h"
#include "creation/sign_preview_page.h"
#include "platform/toolkit/edit.h"
#include "plugin/base/create_method.h"
#include "plugin/base/signature_appearance.h"

#include <memory>

// What the input area needs of the dialog that holds it.
class SignatureInputOwner {
public:
    virtual void EnableOk(bool enable) = 0;
    // After the text has changed in a field.
    virtual void OnNameTextChanged(const std::wstring& text) = 0;
    virtual void OnInitialsTextChanged(const std::wstring& text) = 0;
    virtual void CloseColorPicker() = 0;
    // On the screen.
    virtual TesselLib::Rect GetActiveMethodButtonRect() const = 0;

protected:
    ~SignatureInputOwner() = default;
};

class CSignaturePreviewWidget : public CPluginDialog, public SignPreviewOwner {
public:
    CSignaturePreviewWidget(SignatureInputOwner& owner, const SignatureOptions& options,
                            bool initialsRequired, HWND parent);
    ~CSignaturePreviewWidget() override;

    void SetMode(CreateMethod method);
    CreateMethod GetMode() const { return m_nMethod; }
    // Shows a stored item's parts; null objects and -1 for a fresh input.
    void LoadSignatureObjects(HostSignObj full, HostSignObj initials, int itemIndex);
    // With `keep`, loading objects changes the pages' mode without emptying them.
    void SetKeepPageMode(bool keep) { m_bKeepPageMode = keep; }
    void SaveMethodInput();
    void RestoreMethodInput(CreateMethod method);
    void UpdateOkState() override;
    // Each field whose text differs is set, which notifies as typing does.
    void SetEditTexts(const std::wstring& name, const std::wstring& initials);
    std::wstring GetNameText() const { return m_pNameEdit->GetText(); }
    std::wstring GetInitialsText() const { return m_pInitialsEdit->GetText(); }
    void FocusInitials();
    void SetFontName(const std::wstring& font);
    void SetTextColor(COLORREF color);
    // The colour that the colour button starts from.
    COLORREF GetCurrentColor() const;
    // A stored drawn part: its strokes, or its picture when it has none.
    void LoadDrawnPart(SignaturePart part, HostSignObj object, const StrokeList& strokes);
    const SignatureFontList& GetFontList() const { return m_pFullPage->GetFontList(); }

    // Both records, for the current method.
    void GetAppearances(SignatureAppearance& full, SignatureAppearance& initials);
    // The part as a stored object; Outcome::Empty for a part without content.
    BuiltSignature BuildPart(const SignatureTarget& target);
    // The part's picture as a PNG file; empty for a part without content.
    TempFile GetImageFile(SignaturePart part);

    bool PartHasContent(SignaturePart part) const;

private:
    bool InitializeControls() override;
    void CloseColorPicker() override { m_owner.CloseColorPicker(); }
    bool OnEvent(TesselLib::BaseGUIObject* sender, TesselLib::Event* event);
    void PaintFrame(const TesselLib::PaintEvent& paint);
    // The labels, the star and the frame's surface; the system's colours in high contrast.
    void ApplyColors();
    void ShowStacks(int page);
    // The typed method's fields.
    void ShowEditBoxes(bool show);

    struct SavedMethodInput {
        bool valid = false;
        CreateMethod method = CreateMethod::None;
        std::wstring nameText;
        std::wstring initialsText;
        std::wstring fontName;
        StrokeList fullStrokes;
        StrokeList initialsStrokes;
        bool converted = false;
        HostBitmapGuard fullBitmap;
        HostBitmapGuard initialsBitmap;
    };

    SignatureInputOwner& m_owner;
    const SignatureOptions& m_options;
    const bool m_bInitialsRequired;
    CreateMethod m_nMethod = CreateMethod::None;
    bool m_bKeepPageMode = false;
    int m_nItemIndex = -1;
    SavedMethodInput m_saved;

    TesselLib::StackedDialog* m_pFrameStack = nullptr;
    TesselLib::StackedDialog* m_pSignStack = nullptr;
    TesselLib::StackedDialog* m_pInitialsStack = nullptr;
    TesselLib::Edit* m_pNameEdit = nullptr;
    TesselLib::Edit* m_pInitialsEdit = nullptr;
    TesselLib::Label* m_pStar = nullptr;

    std::unique_ptr<CSignPreviewPage> m_pFullPage;
    std::unique_ptr<CSignPreviewPage> m_pInitialsPage;
    std::unique_ptr<CDrawSignWidget> m_pFullFrame;
    std::unique_ptr<CDrawSignWidget> m_pInitialsFrame;
};

// The page mode of each method.
unsigned PreviewModeOf(CreateMethod method);
