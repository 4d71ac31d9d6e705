/*
 * Runs the dialog in which a signature is made by one of five methods, such as typing or drawing,
 * either new or loaded from the signature list. InitializeControls builds it in a fixed order:
 * controls, input widget, signals, font box, stored item, theme. The current method, font, colour
 * and texts are kept in the dialog and passed on to the input widget. Changing the method saves
 * the old input and restores that of the new one. The host's colour picker reports back through a
 * plain pointer to the dialog, so the destructor closes it.
 */
#include "creation/create_signature_dlg.h"

#include "creation/signature_options_dlg.h"
#include "platform/sdk/color_picker.h"
#include "platform/sdk/device.h"
#include "platform/sdk/preferences.h"
#include "plugin/app/app.h"
#include "plugin/base/availability.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/dpi.h"
#include "plugin/base/preferences.h"
#include "plugin/base/skin.h"
#include "plugin/base/text.h"
#include "store/signature_item.h"

using namespace TesselLib;

namespace {

constexpr int kButtonRadius = 5;
constexpr int kSwatchSize = 32;
constexpr int kDiscRadius = 5;
constexpr int kRingRadius = 13;
constexpr float kHeadingFontSize = 16;
// Length of a control arm, as a share of the radius, with which a cubic Bezier curve comes close
// to a quarter circle: for radius 13 it is about 7.18.
constexpr float kBezierCircle = 0.5522848f;
constexpr COLORREF kMethodTextColor = RGB(0x33, 0x33, 0x33);
constexpr COLORREF kRingColor = RGB(0xA6, 0xA6, 0xA6);
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kPickerBlack = 0xFF000000;
// A name longer than this is shown from its beginning and may be cut off at its end.
constexpr size_t kLongFontName = 23;
constexpr wchar_t kPasswordPolicy[] = L"RequirePasswordSignatures";
constexpr int kPolicyPasswordsOn = 1;

// Listed in the order of the CreateMethod values: MethodButton turns a method into an index and
// the click handlers turn the index back, so another order would tie buttons to the wrong methods.
constexpr const wchar_t* kMethodButtonNames[] = {L"TypeButton", L"DrawButton", L"ImportButton",
                                                 L"PasteButton", L"OnlineButton"};

// Builds the circle from 13 points: one start and four curves of three points each. The last point
// repeats the first, which closes the outline without a separate call.
void DrawCircle(HostDevice device, float cx, float cy, float r, float lineWidth, COLORREF color)
{
    const float k = kBezierCircle * r;
    const float points[][2] = {
        {cx - r, cy},     {cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r},     {cx + k, cy - r},
        {cx + r, cy - k}, {cx + r, cy},     {cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r},
        {cx - k, cy + r}, {cx - r, cy + k}, {cx - r, cy}};
    const HostPathGuard path(HostPathNew());
    HostPathSetPointCount(path.get(), static_cast<int>(std::size(points)));
    for (int i = 0; i < static_cast<int>(std::size(points)); ++i)
        HostPathSetPoint(path.get(), i, points[i][0], points[i][1],
                         i == 0 ? kPathMoveTo : kPathBezierTo);
    const HostGraphStateGuard state(HostGraphStateNew());
    HostGraphStateSetLineWidth(state.get(), lineWidth);
    HostGraphStateSetDashPhase(state.get(), 0);
    const HostMatrix identity;
    HostDeviceDrawPath(device, path.get(), &identity, state.get(), 0,
                       HostColorArgbEncode(kAlphaOpaque, color), kFillModeWinding, 0, 0, nullptr);
}

TesselLib::FontData HeadingFont()
{
    TesselLib::FontData font;
    font.faceName = L"Helvetica";
    font.size = static_cast<double>(kHeadingFontSize * GetScreenDpiScale());
    font.bold = 1;
    return font;
}

} // namespace

// Empty when no bitmap can be made. With sizes unscaled the centre is at 16, the colour fills a
// disc of radius 10 and the thin ring lies at 13, which leaves a gap between them.
HostBitmapGuard MakeColorSwatch(COLORREF color)
{
    const int size = ScaleForDpi(kSwatchSize);
    HostBitmapGuard swatch = CreateTransparentBitmap(size, size);
    if (!swatch)
        return {};
    const HostBitmapDeviceGuard device(HostBitmapDeviceNew());
    HostBitmapDeviceAttach(device.get(), swatch.get(), 0);
    const int half = size / 2;
    const float centre = static_cast<float>(half);
    const float disc = static_cast<float>(ScaleForDpi(kDiscRadius));
    // A circle stroked as wide as twice its radius paints a disc of twice that radius.
    DrawCircle(device.get(), centre, centre, disc, 2 * disc, color);
    DrawCircle(device.get(), centre, centre, static_cast<float>(ScaleForDpi(kRingRadius)), 1,
               kRingColor);
    return swatch;
}

CreateSignatureDlg::CreateSignatureDlg(bool serviceMode, bool edit, int itemIndex, HWND parent,
                                       bool focusInitials)
    : CPluginDialog(L"CreateSignatureDlg", parent), m_bEdit(edit), m_bFocusInitials(focusInitials),
      m_nItemIndex(itemIndex)
{
    // The mode is kept in a global rather than in the dialog; InitPreviewWidget, OnOptions and
    // ApplyTextRule read it later.
    g_bServiceMode = serviceMode;
}

CreateSignatureDlg::~CreateSignatureDlg()
{
    CloseColorPicker();
}

// A value outside the five methods gives the first button, so callers need no range check.
Button* CreateSignatureDlg::MethodButton(CreateMethod method) const
{
    const int index = static_cast<int>(method);
    return index >= 0 && index < 5 ? m_pMethodButtons[index] : m_pMethodButtons[0];
}

bool CreateSignatureDlg::InitializeControls()
{
    for (int i = 0; i < 5; ++i) {
        m_pMethodButtons[i] = Find<Button>(kMethodButtonNames[i]);
        if (!m_pMethodButtons[i])
            return false;
        m_pMethodButtons[i]->SetButtonStyle(ButtonStyle::Flat);
    }
    m_pOptionsButton = Find<Button>(L"OptionsButton");
    m_pColorButton = Find<Button>(L"ChangeColorButton");
    m_pFontBox = Find<ComboBox>(L"fontComboBox");
    m_pOkButton = Find<Button>(L"okButton");
    m_pCancelButton = Find<Button>(L"cancelButton");
    if (!m_pOptionsButton || !m_pColorButton || !m_pFontBox || !m_pOkButton || !m_pCancelButton)
        return false;
    m_pColorButton->SetRoundedButtonCornerRadius(kButtonRadius);
    m_pFontBox->SetEditable(true);
    EnableOk(false);

    InitPreviewWidget();
    // InitPreviewWidget reports failure only by leaving this null. FillFontBox and LoadEditedItem
    // use the widget without a test, so setup stops here.
    if (!m_pInput)
        return false;

    m_pOptionsButton->Clicked.Connect([this] { OnOptions(); });
    m_pColorButton->Clicked.Connect([this] { OnChangeColor(); });
    m_pOkButton->Clicked.Connect([this] { OnOK(); });
    m_pCancelButton->Clicked.Connect([this] { Done(kCancelled); });
    for (int i = 0; i < 5; ++i)
        m_pMethodButtons[i]->Clicked.Connect(
            [this, i] { OnMethodButton(static_cast<CreateMethod>(i)); });
    m_pFontBox->SelectionChanged.Connect([this](int index) { OnFontSelected(index); });

    FillFontBox();
    m_pColorButton->SetToolTip(Translate(L"IDS_STR_SWITCH_COLOR"));
    const auto procedure = [this](BaseGUIObject* sender, Event* event) {
        return OnEvent(sender, event);
    };
    SetEventProcedure(procedure);
    for (Button* button : m_pMethodButtons)
        button->SetEventProcedure(procedure);
    m_pColorButton->SetEventProcedure(procedure);
    m_pFontBox->SetEventProcedure(procedure);

    // Must follow InitPreviewWidget and FillFontBox, which set the typed method, colour 0 and the
    // default font; an edited item then overrides them.
    LoadInitialState();
    m_pInput->SetMode(m_nMethod);
    if (m_bEdit && m_nMethod == CreateMethod::Typed) {
        m_pInput->SetFontName(m_strFontName);
        m_pInput->SetEditTexts(m_strNameText, m_strInitialsText);
        m_pFontBox->SelectItem(m_strFontName);
        if (m_bFocusInitials)
            m_pInput->FocusInitials();
    }
    EnableOk(m_bEdit);
    ApplyTheme();
    return true;
}

void CreateSignatureDlg::InitPreviewWidget()
{
    if (!m_pInput) {
        auto* host = Find<Label>(L"signPreviewWidgetLabel");
        if (!host)
            return;
        auto input = std::make_unique<CSignaturePreviewWidget>(*this, m_options, g_bServiceMode,
                                                               GetHandle());
        if (!input->CreateTabWindowEx(host, false))
            return;
        // Taken over only once its window exists, so a widget that is set also has a window. A
        // later call keeps it and just resets method, title and colour.
        m_pInput = std::move(input);
    }
    m_nMethod = CreateMethod::Typed;
    SetWindowTitle(
        Translate(m_bEdit ? L"IDS_STRING_EDIT_VELMOR_SIGN" : L"IDS_STRING_CREATE_VELMOR_SIGN"));
    SetColor(0);
}

// Headings are ordinary items of the box, so their indexes are kept for OnFontSelected to turn
// them away. With three recommended fonts appended to an empty box, the headings are at 0 and 4.
void CreateSignatureDlg::FillFontBox()
{
    const SignatureFontList& fonts = m_pInput->GetFontList();
    m_strFontName = fonts.defaultFace;
    m_nRecommendedHeading = m_pFontBox->AddItem(Translate(L"IDS_RECOMMEND_FONTS"));
    m_pFontBox->SetItemFont(m_nRecommendedHeading, HeadingFont());
    for (const TesselLib::FontData& font : fonts.recommended)
        m_pFontBox->SetItemFont(m_pFontBox->AddItem(font.faceName), font);
    m_nAllFontsHeading = m_pFontBox->AddItem(Translate(L"IDS_ALL_FONTS"));
    m_pFontBox->SetItemFont(m_nAllFontsHeading, HeadingFont());
    for (const TesselLib::FontData& font : fonts.all)
        m_pFontBox->SetItemFont(m_pFontBox->AddItem(font.faceName), font);
    if (!IsSystemHighContrast())
        m_pFontBox->SetSkinColors(RGBColor(kWhite), RGBColor(kWhite), kNoColor);
    if (m_pFontBox->SelectItem(m_strFontName))
        m_nSelectedFont = m_pFontBox->GetSelectedIndex();
    m_pInput->SetFontName(m_strFontName);
}

void CreateSignatureDlg::LoadInitialState()
{
    m_bOnlineOffered = !HostUtilIsInnerPluginDisabled(kPluginInternalName, 0);
    MethodButton(CreateMethod::Online)->Show(m_bOnlineOffered);
    const SignatureItem* item = theApp.m_SignatureList.ItemAt(m_nItemIndex);
    // An index without an item is treated like a new signature. The policy can switch the password
    // on only in this branch; an edited item brings its own password setting.
    if (!m_bEdit || !item) {
        UpdateModeButtons(m_nMethod);
        if (GetPolicyMode(kPasswordPolicy) == kPolicyPasswordsOn)
            m_options.requirePassword = true;
        return;
    }
    LoadEditedItem();
}

void CreateSignatureDlg::LoadEditedItem()
{
    const SignatureItem& item = *theApp.m_SignatureList.ItemAt(m_nItemIndex);
    m_strNameText = item.m_strFullText;
    m_strInitialsText = item.m_strInitialsText;
    // An item's colour loads even when its swatch cannot be drawn.
    SetColor(item.m_crTextColor);
    if (!item.m_strPassword.empty()) {
        m_options.requirePassword = true;
        m_options.password = Utf8ToWString(item.m_strPassword);
    }
    m_options.discard = item.m_bSkipSave;

    CreateMethod method = item.m_nCreateMethod;
    // The Online button is hidden then, so the item is shown under Paste, whose button can be
    // marked as the current one.
    if (method == CreateMethod::Online && !m_bOnlineOffered)
        method = CreateMethod::Pasted;
    // A method outside the known range leaves the dialog on typing. The texts, colour and options
    // read above stay, but no signature objects are loaded.
    if (method < CreateMethod::Typed || method > CreateMethod::Online)
        return;
    m_nMethod = method;
    UpdateModeButtons(method);
    m_pInput->SetKeepPageMode(true);
    m_pInput->LoadSignatureObjects(item.m_pFullSignObj.get(), item.m_pInitialsSignObj.get(),
                                   m_nItemIndex);
    if (method == CreateMethod::Typed && !item.m_strFullFont.empty())
        m_strFontName = item.m_strFullFont;
    if (method == CreateMethod::Drawn) {
        m_pInput->LoadDrawnPart(SignaturePart::Full, item.m_pFullSignObj.get(), item.m_fullStrokes);
        if (item.m_pInitialsSignObj)
            m_pInput->LoadDrawnPart(SignaturePart::Initials, item.m_pInitialsSignObj.get(),
                                    item.m_initialsStrokes);
    }
    // Relies on the order of CreateMethod: the methods after Drawn offer no colour.
    // ShowMethodTools makes the same split when the user changes the method.
    if (method > CreateMethod::Drawn)
        m_pColorButton->Show(false);
    if (method != CreateMethod::Typed)
        m_pFontBox->Show(false);
}

// Marks the method's button in bold and sets the input to the same method. All five take the first
// button's font, so only the weight differs between them.
void CreateSignatureDlg::UpdateModeButtons(CreateMethod method)
{
    TesselLib::FontData font = m_pMethodButtons[0]->GetFont();
    const RGBColor text(ContrastColor(kMethodTextColor, COLOR_BTNTEXT));
    for (Button* button : m_pMethodButtons) {
        font.bold = button == MethodButton(method) ? 1 : 0;
        button->SetFont(font);
        button->SetTextColor(text);
    }
    if (m_pInput)
        m_pInput->SetMode(method);
}

void CreateSignatureDlg::ApplyTheme()
{
    if (IsSystemHighContrast()) {
        SetBackgroundColor(RGBColor(GetSysColor(COLOR_BACKGROUND)));
    } else {
        ApplyOkCancelSkin(m_pOkButton, m_pCancelButton, kButtonRadius);
        ApplyButtonSkin(m_pOptionsButton, ScaleForDpi(kButtonRadius), false);
    }
    UpdateModeButtons(m_nMethod);
}

void CreateSignatureDlg::OnMethodButton(CreateMethod method)
{
    if (method == m_nMethod)
        return;
    // Saved while the widget is still in the old mode; UpdateModeButtons switches it, and only
    // then is the new method's input restored.
    m_pInput->SaveMethodInput();
    // The tools of the method left go before the input area changes, and those of the new one
    // come after it, so that no tool stands beside another method's input.
    ShowMethodTools(method, false);
    // Undoes what LoadEditedItem set, since the loaded signature's method is being left.
    if (m_bEdit)
        m_pInput->SetKeepPageMode(false);
    m_nMethod = method;
    UpdateModeButtons(method);
    ShowMethodTools(method, true);
    m_pInput->RestoreMethodInput(method);
}

// One call does half the work: with false it hides the tools the method lacks, with true it shows
// those it has. From Typed to Drawn, the first call hides the font box and the second shows the
// colour button, which was visible already.
void CreateSignatureDlg::ShowMethodTools(CreateMethod method, bool show)
{
    const bool color = method == CreateMethod::Typed || method == CreateMethod::Drawn;
    const bool font = method == CreateMethod::Typed;
    if (color == show)
        m_pColorButton->Show(show);
    if (font == show)
        m_pFontBox->Show(show);
}

void CreateSignatureDlg::OnFontSelected(int index)
{
    if (index == m_nRecommendedHeading || index == m_nAllFontsHeading) {
        // A heading is no font: the box goes back to the one chosen.
        m_pFontBox->SelectItem(m_strFontName);
        return;
    }
    if (index == m_nSelectedFont)
        return;
    m_nSelectedFont = index;
    m_strFontName = m_pFontBox->GetItemText(index);
    m_pInput->SetFontName(m_strFontName);
    // Selects at most 23 characters: a name of 9 is selected whole, one of 30 only up to its 23rd.
    m_pFontBox->SetEditSelection(0,
                                 static_cast<int>(std::min(m_strFontName.size(), kLongFontName)));
}

// Drawing, encoding and setting the image can each fail; the size and border change only after all
// three have worked, so a false result leaves them as they were.
bool CreateSignatureDlg::ShowColorSwatch(COLORREF color)
{
    const HostBitmapGuard swatch = MakeColorSwatch(color);
    const std::string png = swatch ? BitmapToPng(swatch.get()) : std::string();
    if (png.empty() || !m_pColorButton->SetImage(png.data(), png.size()))
        return false;
    m_pColorButton->SetMaximumSize(
        {HostBitmapGetWidth(swatch.get()) + 1, HostBitmapGetHeight(swatch.get()) + 1});
    m_pColorButton->SetBorderColor(RGBColor(kWhite), RGBColor(kWhite), RGBColor(kWhite));
    m_pColorButton->SetRoundedButtonCornerRadius(kButtonRadius);
    return true;
}

void CreateSignatureDlg::UseColor(COLORREF color)
{
    m_crTextColor = color;
    if (m_pInput)
        m_pInput->SetTextColor(color);
}

void CreateSignatureDlg::SetColor(COLORREF color)
{
    (void)ShowColorSwatch(color);
    UseColor(color);
}

void CreateSignatureDlg::OnChangeColor()
{
    if (m_bColorPickerOpen && HostColorPickerIsOpen()) {
        CloseColorPicker();
        return;
    }
    COLORREF current = m_pInput->GetCurrentColor();
    // Zero is plain black in a COLORREF; the picker gets it with the top byte set instead.
    if (current == 0)
        current = kPickerBlack;
    const Rect client = m_pColorButton->GetClientRect();
    const Point corner = m_pColorButton->ClientToScreen({client.left, client.bottom});
    SetFocusToCtrl(m_pColorButton);
    // Set before the call, so that a close during it finds the flag set. Afterwards the host's
    // answer replaces it, which leaves it false when no picker is open.
    m_bColorPickerOpen = true;
    HostColorPickerShow(current, current, 1, &CreateSignatureDlg::OnColorPicked, this, GetHandle(),
                        {corner.x, corner.y});
    m_bColorPickerOpen = HostColorPickerIsOpen() != 0;
}

void CreateSignatureDlg::OnColorPicked(COLORREF color, int, void* dialog)
{
    if (!dialog)
        return;
    auto& self = *static_cast<CreateSignatureDlg*>(dialog);
    // A colour that the button cannot show is not taken at all, so that the button, the input and
    // the remembered colour keep agreeing.
    if (!self.ShowColorSwatch(color))
        return;
    self.UseColor(color);
    HostAppPrefSetInt(kPrefSection, L"SignDefaultColor", static_cast<int>(color));
}

void CreateSignatureDlg::CloseColorPicker()
{
    if (!m_bColorPickerOpen)
        return;
    HostColorPickerClose();
    m_bColorPickerOpen = false;
}

void CreateSignatureDlg::OnOptions()
{
    CloseColorPicker();
    COptionsDlg dialog(g_bServiceMode, GetHandle());
    dialog.SetTarget(m_options, m_nMethod, m_bEdit, *m_pInput, m_pOkButton->IsEnabled());
    if (dialog.DoModal() == kAccepted)
        m_pInput->Update();
}

// Serves the dialog, the method buttons, the colour button and the font box, and returns false for
// every event. Focus closes the picker only for the font box, so OnChangeColor can focus the
// colour button.
bool CreateSignatureDlg::OnEvent(BaseGUIObject* sender, Event* event)
{
    switch (event->type) {
    case EventType::MouseMove:
        if (sender == m_pColorButton && m_pColorButton->IsEnabled())
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
        break;
    case EventType::MousePress:
        CloseColorPicker();
        break;
    case EventType::Focus:
        if (sender == m_pFontBox)
            CloseColorPicker();
        break;
    default:
        break;
    }
    return false;
}

void CreateSignatureDlg::EnableOk(bool enable)
{
    m_pOkButton->Enable(enable);
}

// In service mode the name must hold more than trailing space. Otherwise any text will do: an
// empty name with the initials AB enables OK outside service mode and disables it within.
void CreateSignatureDlg::ApplyTextRule()
{
    const bool enable = !TrimTrailingSpace(m_strNameText).empty() ||
                        (!g_bServiceMode && (!m_strNameText.empty() || !m_strInitialsText.empty()));
    EnableOk(enable);
}

void CreateSignatureDlg::OnNameTextChanged(const std::wstring& text)
{
    // Stored first, since ApplyTextRule reads the members and not the argument.
    m_strNameText = text;
    ApplyTextRule();
}

void CreateSignatureDlg::OnInitialsTextChanged(const std::wstring& text)
{
    m_strInitialsText = text;
    ApplyTextRule();
}

Rect CreateSignatureDlg::GetActiveMethodButtonRect() const
{
    return MethodButton(m_nMethod)->GetWindowRect();
}
