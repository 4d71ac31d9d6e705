// One part of the signature being made, for every method but drawing: the typed text, an imported,
// pasted or online picture, or the stored signature that is being edited. While it has nothing it
// shows a "first page" whose button starts the method. Embed it with CreateTabWindowEx before any
// other call.
//
// Every outside source becomes the working file, a one-page PDF in the temporary folder. A source
// that cannot be loaded leaves the previous one whole, and no file outlives the page. [UI thread]

#pragma once

#include "creation/signature_builder.h"
#include "creation/signature_fonts.h"
#include "platform/toolkit/containers.h"
#include "plugin/base/files.h"
#include "plugin/base/plugin_dialog.h"

#include <string>

// A page's mode is one method, with kPreviewEditing while it shows a stored signature.
enum SignPreviewMode : unsigned {
    kPreviewType = 1,
    kPreviewImport = 2,
    kPreviewPaste = 4,
    kPreviewOnline = 8,
    kPreviewEditing = 32,
    kPreviewDraw = 64,
};

// What a page needs of the input area that holds it.
class SignPreviewOwner {
public:
    // The page's content may have changed.
    virtual void UpdateOkState() = 0;
    // Does nothing when the picker is not open.
    virtual void CloseColorPicker() = 0;

protected:
    ~SignPreviewOwner() = default;
};

class CSignPreviewPage : public CPluginDialog {
public:
    // The owner and the options outlive the page. After the options have changed, call Update.
    CSignPreviewPage(bool serviceMode, SignPreviewOwner& owner, bool initials, HWND parent,
                     const SignatureOptions& options);
    ~CSignPreviewPage() override;

    // --- The mode and the controls (sign_preview_page.cpp)

    // Another mode empties the page.
    void SetMode(unsigned mode);
    // Changes nothing but the mode itself.
    void AssignMode(unsigned mode) { m_nMode = mode; }
    unsigned GetMode() const { return m_nMode; }
    bool IsEmpty() const { return m_bFirstPageShown; }
    void UpdateFirstPage();
    void UpdateThemeColors();

    // --- Typed text (sign_preview_typed.cpp)

    // Ignored unless the page is typing or editing.
    void SetTypedText(const std::wstring& text);
    const std::wstring& GetTypedText() const { return m_strTypedText; }
    // An empty name changes nothing. Both setters have the preview drawn again.
    void SetFontName(const std::wstring& fontName);
    const std::wstring& GetFontName() const { return m_strFontName; }
    void SetTypedTextColor(COLORREF color);
    COLORREF GetTypedTextColor() const { return m_crTextColor; }
    const SignatureFontList& GetFontList() const { return m_fonts; }

    // --- Sources (sign_preview_sources.cpp). Each tells the user when it fails.

    void ImportSignatureFile();
    void PasteSignature();
    void ImportOnlineSignature();

    // --- The picture (sign_preview_picture.cpp)

    // Shows an item's object, which stays the item's; null for a part that the item lacks.
    void LoadExistingSignature(HostSignObj object, int itemIndex);

    // A copy of what the page shows; empty when that is nothing, or cannot be drawn.
    HostBitmapGuard CopyPicture();
    // Whether that is the black-and-white conversion.
    bool ShowsConversion() const;
    // Shows again a picture that CopyPicture gave for the last source. Null changes nothing.
    void SetSignatureBitmap(HostBitmap bitmap, bool converted);

    // Both are empty for an empty page, and on failure.
    std::wstring GetSignaturePngBase64();
    TempFile GetSignatureImageFile();

    // Stores what the page shows; see signature_builder.h. The page stays as it is.
    BuiltSignature BuildSignatureObject(const SignatureTarget& target);

private:
    bool InitializeControls() override;
    bool OnEvent(TesselLib::BaseGUIObject* sender, TesselLib::Event* event);
    void OnPaint(const TesselLib::PaintEvent& paint);
    // Runs the method of the page's source mode, which it then narrows to that one.
    void DispatchMethod();
    void ShowFirstPage(bool show);
    void UpdateTexts();
    // Where the picture goes, in the client coordinates of the stack's preview page.
    TesselLib::Rect PreviewRect() const;
    bool IsSourceMode() const;
    bool WantsConversion() const;
    bool IsOverStartArea() const;

    // Typed text (sign_preview_typed.cpp). Empty without text.
    HostBitmapGuard RenderTypedText(TesselLib::Size size) const;
    // The picture that is stored: the preview's content at twice its size on the screen.
    TesselLib::Size StoredPictureSize() const;

    // Sources (sign_preview_sources.cpp).
    bool LoadSignatureSource(const std::wstring& path);
    HostBitmapGuard RenderWorkingFile(TesselLib::Size size);
    void ForgetSource();

    const bool m_bServiceMode;
    SignPreviewOwner& m_owner;
    const bool m_bInitials;
    const SignatureOptions& m_options;

    TesselLib::Label* m_pRedoLink = nullptr;
    TesselLib::Label* m_pPreviewLabel = nullptr;
    TesselLib::Button* m_pFirstPageButton = nullptr;
    TesselLib::Label* m_pLogo = nullptr;
    TesselLib::StackedDialog* m_pStack = nullptr;

    unsigned m_nMode = 0;
    bool m_bFirstPageShown = true;

    SignatureFontList m_fonts;
    std::wstring m_strTypedText;
    std::wstring m_strFontName = kFallbackFontName;
    COLORREF m_crTextColor = 0;

    // The source, reduced to a one-page PDF, and the pictures drawn from it.
    TempFile m_workingFile;
    HostBitmapGuard m_sourceBitmap;
    HostBitmapGuard m_convertedBitmap;

    // The item's object on show; null once a new source has taken its place.
    HostSignObj m_pExistingObj = nullptr;
    int m_nItemIndex = -1;
};

// Under a right-to-left host, the digits at the start of a text become Arabic-Indic ones.
std::wstring ToArabicIndicDigits(const std::wstring& text);

// Stores a PNG file in the user's cloud account, after the sign-in dialog when nobody is signed in.
[[nodiscard]] bool UploadSignatureImageFile(const std::wstring& path);
