#include "creation/sign_preview_page.h"

#include "platform/sdk/app.h"
#include "platform/sdk/device.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/dpi.h"
#include "plugin/base/skin.h"

using namespace TesselLib;

namespace {

constexpr int kPreviewPage = 0;
constexpr int kFirstPage = 1;
constexpr int kLogoSize = 62;
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kTypeHintColor = RGB(0x33, 0x33, 0x33);

struct FirstPageLook {
    unsigned mode;
    const wchar_t* logo;
    const wchar_t* fullText;
    const wchar_t* initialsText;
};

constexpr FirstPageLook kFirstPageLooks[] = {
    {kPreviewImport, L"other_Velmor_eSign_upload_signature", L"IDS_STRING_IMPORT_SIGN",
     L"IDS_STRING_IMPORT_INITIAL"},
    {kPreviewPaste, L"other_Velmor_eSign_paste", L"IDS_STRING_PASTE_SIGN",
     L"IDS_STRING_PASTE_INITIAL"},
    {kPreviewOnline, L"other_Velmor_eSign_online", L"IDS_STRING_ONLINE_SIGN",
     L"IDS_STRING_ONLINE_INITIAL"},
    {kPreviewType, nullptr, L"IDS_STRING_TYPE_FULLNAME_DESCRIPTION",
     L"IDS_STRING_TYPE_INIT_DESCRIPTION"},
};

} // namespace

CSignPreviewPage::CSignPreviewPage(bool serviceMode, SignPreviewOwner& owner, bool initials,
                                   HWND parent, const SignatureOptions& options)
    : CPluginDialog(L"signpreviewpage", parent, Frame::Embedded), m_bServiceMode(serviceMode),
      m_owner(owner), m_bInitials(initials), m_options(options)
{
}

CSignPreviewPage::~CSignPreviewPage() = default;

bool CSignPreviewPage::InitializeControls()
{
    m_pFirstPageButton = Find<Button>(L"firstPageTextButton");
    m_pStack = Find<StackedDialog>(L"stackedWidget");
    m_pRedoLink = Find<Label>(L"redoBtn");
    m_pLogo = Find<Label>(L"labelFirstPageLogo");
    m_pPreviewLabel = Find<Label>(L"labelPreview");
    if (!m_pFirstPageButton || !m_pStack || !m_pRedoLink || !m_pLogo || !m_pPreviewLabel)
        return false;
    m_pFirstPageButton->SetButtonStyle(ButtonStyle::Flat);
    m_pFirstPageButton->Clicked.Connect([this] {
        DispatchMethod();
        m_owner.UpdateOkState();
    });
    m_pRedoLink->SetBackgroundColor(RGBColor(kWhite));

    UpdateTexts();
    ShowFirstPage(true);
    UpdateThemeColors();

    const auto procedure = [this](BaseGUIObject* sender, Event* event) {
        return OnEvent(sender, event);
    };
    for (BaseGUIObject* element : std::initializer_list<BaseGUIObject*>{
             this, m_pRedoLink, m_pStack, m_pStack->GetPage(kPreviewPage),
             m_pStack->GetPage(kFirstPage), m_pLogo}) {
        element->SetEventProcedure(procedure);
    }
    return true;
}

void CSignPreviewPage::UpdateTexts()
{
    m_pFirstPageButton->SetText(Translate(m_bInitials ? L"IDS_STRING_TYPE_INIT_DESCRIPTION"
                                                      : L"IDS_STRING_TYPE_FULLNAME_DESCRIPTION"));
    if (m_nMode & kPreviewImport)
        m_pRedoLink->SetText(Translate(L"IDS_STRING_REPLACE"));
    else if (m_nMode & kPreviewPaste)
        m_pRedoLink->SetText(Translate(L"IDS_STRING_PASTE"));
    if (m_fonts.all.empty()) {
        m_fonts = BuildFontList();
        m_strFontName = m_fonts.defaultFace;
    }
}

bool CSignPreviewPage::IsSourceMode() const
{
    return (m_nMode & (kPreviewImport | kPreviewPaste | kPreviewOnline)) != 0;
}

void CSignPreviewPage::SetMode(unsigned mode)
{
    if (mode == m_nMode)
        return;
    m_nMode = mode;
    if (mode & kPreviewType) {
        m_pRedoLink->Show(false);
        m_strTypedText.clear();
        m_bFirstPageShown = true;
    } else if (IsSourceMode()) {
        m_pRedoLink->SetText(Translate((mode & kPreviewPaste) && !(mode & kPreviewImport)
                                           ? L"IDS_STRING_PASTE"
                                           : L"IDS_STRING_REPLACE"));
        m_bFirstPageShown = true;
        m_sourceBitmap.reset();
        m_convertedBitmap.reset();
    }
    // The first page comes in the new method's colours, not in the old one's for a moment.
    UpdateThemeColors();
    if (!(mode & kPreviewEditing) &&
        (mode & (kPreviewType | kPreviewImport | kPreviewPaste | kPreviewOnline))) {
        ShowFirstPage(m_bFirstPageShown);
        if (m_bFirstPageShown)
            UpdateFirstPage();
        m_owner.UpdateOkState();
    }
}

void CSignPreviewPage::ShowFirstPage(bool show)
{
    m_bFirstPageShown = show;
    const bool typing = (m_nMode & kPreviewType) != 0;
    if (show) {
        m_pFirstPageButton->Show(true);
        if (typing)
            m_pLogo->ClearImage();
        m_pLogo->Show(!typing);
        m_pRedoLink->Show(false);
        m_pStack->SetCurrentPage(kFirstPage);
    } else {
        if (!typing)
            m_pFirstPageButton->Show(false);
        m_pRedoLink->Show(!typing);
        m_pStack->SetCurrentPage(kPreviewPage);
    }
    m_pStack->Update();
}

void CSignPreviewPage::UpdateFirstPage()
{
    if (!m_bFirstPageShown)
        return;
    const int side = ScaleForDpi(kLogoSize);
    m_pLogo->SetMinimumSize({side, side});
    m_pLogo->SetMaximumSize({side, side});
    for (const FirstPageLook& look : kFirstPageLooks) {
        if (!(m_nMode & look.mode))
            continue;
        if (look.logo && !SetLabelBitmap(m_pLogo, LoadSkinImage(look.logo, kLogoSize).get()))
            return;
        m_pFirstPageButton->SetText(Translate(m_bInitials ? look.initialsText : look.fullText));
        return;
    }
}

void CSignPreviewPage::UpdateThemeColors()
{
    const RGBColor accent(GetSkinColor(SkinRole::Link, false).ToColorRef());
    m_pRedoLink->SetTextColor(accent);
    m_pRedoLink->SetBackgroundColor(RGBColor(kWhite));
    m_pFirstPageButton->SetTextColor((m_nMode & kPreviewType) ? RGBColor(kTypeHintColor) : accent);
    m_pFirstPageButton->SetBackgroundColor(RGBColor(kWhite));
    m_pFirstPageButton->SetFocusRectVisible(!IsSystemHighContrast());
}

void CSignPreviewPage::DispatchMethod()
{
    if (m_nMode & kPreviewType)
        return;
    if (m_nMode & kPreviewImport) {
        m_nMode = kPreviewImport;
        ImportSignatureFile();
    } else if (m_nMode & kPreviewPaste) {
        m_nMode = kPreviewPaste;
        PasteSignature();
    } else if (m_nMode & kPreviewOnline) {
        m_nMode = kPreviewOnline;
        ImportOnlineSignature();
    }
}

bool CSignPreviewPage::IsOverStartArea() const
{
    const Point cursor = GetCursorPosition();
    const Rect logo = m_pLogo->GetWindowRect();
    const Rect button = m_pFirstPageButton->GetWindowRect();
    return logo.Contains(cursor) || button.Contains(cursor);
}

bool CSignPreviewPage::OnEvent(BaseGUIObject* sender, Event* event)
{
    switch (event->type) {
    case EventType::MousePress:
        m_owner.CloseColorPicker();
        if (sender == m_pRedoLink || sender == m_pLogo) {
            DispatchMethod();
            m_owner.UpdateOkState();
            return false;
        }
        if (!(m_nMode & kPreviewType) && m_bFirstPageShown && IsOverStartArea()) {
            DispatchMethod();
            m_owner.UpdateOkState();
            return true;
        }
        return false;
    case EventType::MouseMove:
        if ((sender == m_pRedoLink && m_pRedoLink->IsVisible()) ||
            (!(m_nMode & kPreviewType) && m_bFirstPageShown && IsOverStartArea()))
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return false;
    case EventType::Paint:
        if (sender == m_pStack->GetPage(kPreviewPage))
            OnPaint(event->As<PaintEvent>());
        return false;
    default:
        return false;
    }
}

Rect CSignPreviewPage::PreviewRect() const
{
    return m_pStack->GetPage(kPreviewPage)->ScreenToClient(m_pPreviewLabel->GetWindowRect());
}

void CSignPreviewPage::OnPaint(const PaintEvent& paint)
{
    if (m_bFirstPageShown)
        return;
    const Rect rect = PreviewRect();
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    HostBitmapGuard picture;
    if (m_nMode & kPreviewType)
        picture = RenderTypedText({rect.Width(), rect.Height()});
    else
        picture = CopyPicture();
    if (!picture)
        return;
    if (!(m_nMode & kPreviewType))
        picture = FitBitmapToSize(picture.get(), rect.Width(), rect.Height(), false);
    if (!picture)
        return;
    const Rect target = m_pStack->GetPage(kPreviewPage)->ClientToPaint(rect);
    const HostWindowDeviceGuard device(HostWindowDeviceNew(paint.dc));
    HostDeviceDrawBitmap(device.get(), picture.get(), target.left, target.top, rect.Width(),
                         rect.Height(), 0);
}
