#include "creation/signature_preview_widget.h"

#include "platform/sdk/app.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/dpi.h"
#include "plugin/base/file_names.h"
#include "plugin/base/skin.h"
#include "plugin/base/text.h"
#include "plugin/base/win_handles.h"
#include "store/default_font.h"

#include <span>

using namespace TesselLib;

namespace {

constexpr int kDrawPage = 0;
constexpr int kPreviewPage = 1;
// The notch's half width and height, at 96 DPI.
constexpr int kNotchSize = 12;
constexpr COLORREF kBackgroundColor = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kFrameColor = RGB(0xD4, 0xD4, 0xD4);
constexpr COLORREF kSeparatorColor = RGB(0xE8, 0xE8, 0xE8);
constexpr COLORREF kLabelColor = RGB(0x33, 0x33, 0x33);
constexpr COLORREF kStarColorEditor = RGB(0x94, 0x30, 0x92);
constexpr COLORREF kStarColorReader = RGB(0x20, 0x82, 0xF5);

} // namespace

unsigned PreviewModeOf(CreateMethod method)
{
    switch (method) {
    case CreateMethod::Typed:
        return kPreviewType;
    case CreateMethod::Drawn:
        return kPreviewDraw;
    case CreateMethod::Imported:
        return kPreviewImport;
    case CreateMethod::Pasted:
        return kPreviewPaste;
    case CreateMethod::Online:
        return kPreviewOnline;
    default:
        return 0;
    }
}

CSignaturePreviewWidget::CSignaturePreviewWidget(SignatureInputOwner& owner,
                                                 const SignatureOptions& options,
                                                 bool initialsRequired, HWND parent)
    : CPluginDialog(L"signaturepreviewwidget", parent, Frame::Embedded), m_owner(owner),
      m_options(options), m_bInitialsRequired(initialsRequired)
{
}

CSignaturePreviewWidget::~CSignaturePreviewWidget() = default;

bool CSignaturePreviewWidget::InitializeControls()
{
    auto* signatureHost = Find<Label>(L"signatureLabel");
    auto* initialsHost = Find<Label>(L"initialsLabel");
    auto* drawSignatureHost = Find<Label>(L"drawSignatureLabel");
    auto* drawInitialsHost = Find<Label>(L"drawInitialsLabel");
    m_pFrameStack = Find<StackedDialog>(L"dlgWidget");
    m_pSignStack = Find<StackedDialog>(L"signWidget");
    m_pInitialsStack = Find<StackedDialog>(L"initialsWidget");
    m_pNameEdit = Find<Edit>(L"FullNameLineEdit");
    m_pInitialsEdit = Find<Edit>(L"InitialsLineEdit");
    m_pStar = Find<Label>(L"labelStar");
    if (!signatureHost || !initialsHost || !drawSignatureHost || !drawInitialsHost ||
        !m_pFrameStack || !m_pSignStack || !m_pInitialsStack || !m_pNameEdit || !m_pInitialsEdit ||
        !m_pStar)
        return false;
    m_pStar->Show(m_bInitialsRequired);
    ApplyColors();

    m_pNameEdit->TextChanged.Connect([this](const std::wstring& text) {
        m_pFullPage->SetTypedText(text);
        m_owner.OnNameTextChanged(text);
    });
    m_pInitialsEdit->TextChanged.Connect([this](const std::wstring& text) {
        m_pInitialsPage->SetTypedText(text);
        m_owner.OnInitialsTextChanged(text);
    });

    const bool serviceMode = g_bServiceMode;
    m_pFullPage =
        std::make_unique<CSignPreviewPage>(serviceMode, *this, false, GetHandle(), m_options);
    m_pInitialsPage =
        std::make_unique<CSignPreviewPage>(serviceMode, *this, true, GetHandle(), m_options);
    m_pFullFrame = std::make_unique<CDrawSignWidget>(*this, false, L"zuzArurature", GetHandle());
    m_pInitialsFrame = std::make_unique<CDrawSignWidget>(*this, true, L"inkInitials", GetHandle());
    if (!m_pFullPage->CreateTabWindowEx(signatureHost, false) ||
        !m_pInitialsPage->CreateTabWindowEx(initialsHost, false) ||
        !m_pFullFrame->CreateTabWindowEx(drawSignatureHost, false) ||
        !m_pInitialsFrame->CreateTabWindowEx(drawInitialsHost, false))
        return false;

    const auto procedure = [this](BaseGUIObject* sender, Event* event) {
        return OnEvent(sender, event);
    };
    SetEventProcedure(procedure);
    m_pNameEdit->SetEventProcedure(procedure);
    m_pInitialsEdit->SetEventProcedure(procedure);
    m_pFrameStack->GetPage(0)->SetEventProcedure(procedure);
    return true;
}

void CSignaturePreviewWidget::ApplyColors()
{
    const RGBColor background(ContrastColor(kBackgroundColor, COLOR_BACKGROUND));
    for (const wchar_t* name : {L"FullNameLabel", L"InitialsLabel"}) {
        if (auto* label = Find<Label>(name)) {
            label->SetBackgroundColor(background);
            label->SetTextColor(RGBColor(ContrastColor(kLabelColor, COLOR_BTNTEXT)));
        }
    }
    m_pFrameStack->GetPage(0)->SetBackgroundColor(background);
    if (m_bInitialsRequired) {
        m_pStar->SetTextColor(
            RGBColor(HostAppIsEditorEdition() ? kStarColorEditor : kStarColorReader));
        m_pStar->SetBackgroundColor(background);
    }
}

void CSignaturePreviewWidget::ShowStacks(int page)
{
    // Both let go of the page that they showed before either shows its new one.
    for (StackedDialog* stack : {m_pSignStack, m_pInitialsStack}) {
        if (stack->GetCurrentPage() != page)
            stack->GetPage(stack->GetCurrentPage())->Show(false);
    }
    m_pSignStack->SetCurrentPage(page);
    m_pInitialsStack->SetCurrentPage(page);
}

void CSignaturePreviewWidget::ShowEditBoxes(bool show)
{
    m_pNameEdit->Show(show);
    m_pInitialsEdit->Show(show);
}

void CSignaturePreviewWidget::SetMode(CreateMethod method)
{
    m_pFrameStack->GetPage(0)->Update();
    if (method == m_nMethod)
        return;
    // Each control that is shown is painted at once, so what the method left goes first and the
    // fields come last: the controls of two methods never stand side by side.
    const bool typing = method == CreateMethod::Typed;
    if (!typing)
        ShowEditBoxes(false);
    m_nMethod = method;
    // The pages take the new method before they come back from behind the drawing.
    if (method != CreateMethod::Drawn)
        LoadSignatureObjects(nullptr, nullptr, -1);
    ShowStacks(method == CreateMethod::Drawn ? kDrawPage : kPreviewPage);
    if (typing) {
        ShowEditBoxes(true);
        // Entering the method empties the pages; the fields still hold their texts.
        m_pFullPage->SetTypedText(m_pNameEdit->GetText());
        m_pInitialsPage->SetTypedText(m_pInitialsEdit->GetText());
        SetFocusToCtrl(m_pNameEdit);
    }
    m_pSignStack->Update();
    m_pInitialsStack->Update();
}

void CSignaturePreviewWidget::LoadSignatureObjects(HostSignObj full, HostSignObj initials,
                                                   int itemIndex)
{
    const unsigned mode = PreviewModeOf(m_nMethod);
    m_nItemIndex = itemIndex;
    for (auto [page, object] :
         {std::pair{m_pFullPage.get(), full}, std::pair{m_pInitialsPage.get(), initials}}) {
        if (m_bKeepPageMode) {
            if (page->GetMode() != mode)
                page->AssignMode(mode);
        } else {
            page->SetMode(mode);
        }
        page->LoadExistingSignature(object, itemIndex);
    }
}

void CSignaturePreviewWidget::LoadDrawnPart(SignaturePart part, HostSignObj object,
                                            const StrokeList& strokes)
{
    CSignDrawView& canvas =
        (part == SignaturePart::Initials ? m_pInitialsFrame : m_pFullFrame)->Canvas();
    // Strokes are drawn again as they were; a picture under them would show them twice.
    if (!strokes.empty())
        canvas.SetStrokes(strokes);
    else
        canvas.SetImageSource(object);
}

bool CSignaturePreviewWidget::PartHasContent(SignaturePart part) const
{
    const bool initials = part == SignaturePart::Initials;
    if (m_nMethod == CreateMethod::Drawn)
        return (initials ? m_pInitialsFrame : m_pFullFrame)->Canvas().HasInk();
    const CSignPreviewPage& page = initials ? *m_pInitialsPage : *m_pFullPage;
    if (m_nMethod == CreateMethod::Typed)
        return !page.GetTypedText().empty();
    return !page.IsEmpty();
}

void CSignaturePreviewWidget::UpdateOkState()
{
    const bool full = PartHasContent(SignaturePart::Full);
    const bool initials = PartHasContent(SignaturePart::Initials);
    // Content of another method takes the place of what was typed.
    if (m_nMethod != CreateMethod::Typed && (full || initials))
        SetEditTexts({}, {});
    m_owner.EnableOk(full || (!m_bInitialsRequired && initials));
}

void CSignaturePreviewWidget::SaveMethodInput()
{
    SavedMethodInput input;
    input.valid = true;
    input.method = m_nMethod;
    switch (m_nMethod) {
    case CreateMethod::Typed:
        input.nameText = m_pNameEdit->GetText();
        input.initialsText = m_pInitialsEdit->GetText();
        input.fontName = m_pFullPage->GetFontName();
        if (m_saved.valid && input.nameText == m_saved.nameText &&
            input.initialsText == m_saved.initialsText)
            return;
        break;
    case CreateMethod::Drawn:
        if (!m_pFullFrame->Canvas().HasInk() && !m_pInitialsFrame->Canvas().HasInk())
            return;
        input.fullStrokes = m_pFullFrame->Canvas().GetStrokes();
        input.initialsStrokes = m_pInitialsFrame->Canvas().GetStrokes();
        break;
    default:
        if (m_pFullPage->IsEmpty() && m_pInitialsPage->IsEmpty())
            return;
        input.converted = m_pFullPage->ShowsConversion();
        input.fullBitmap = m_pFullPage->CopyPicture();
        input.initialsBitmap = m_pInitialsPage->CopyPicture();
        break;
    }
    m_saved = std::move(input);
}

void CSignaturePreviewWidget::RestoreMethodInput(CreateMethod method)
{
    if (m_saved.valid && m_saved.method != method) {
        if (method == CreateMethod::Drawn) {
            m_pFullFrame->Canvas().Clear();
            m_pInitialsFrame->Canvas().Clear();
        }
    } else if (m_saved.valid) {
        switch (method) {
        case CreateMethod::Typed:
            SetFontName(m_saved.fontName);
            SetEditTexts(m_saved.nameText, m_saved.initialsText);
            break;
        case CreateMethod::Drawn:
            m_pFullFrame->Canvas().SetStrokes(m_saved.fullStrokes);
            m_pInitialsFrame->Canvas().SetStrokes(m_saved.initialsStrokes);
            break;
        default:
            m_pFullPage->SetSignatureBitmap(m_saved.fullBitmap.get(), m_saved.converted);
            m_pInitialsPage->SetSignatureBitmap(m_saved.initialsBitmap.get(), m_saved.converted);
            break;
        }
    }
    UpdateOkState();
}

void CSignaturePreviewWidget::SetEditTexts(const std::wstring& name, const std::wstring& initials)
{
    if (m_pNameEdit->GetText() != name)
        m_pNameEdit->SetText(name);
    if (m_pInitialsEdit->GetText() != initials)
        m_pInitialsEdit->SetText(initials);
}

void CSignaturePreviewWidget::FocusInitials()
{
    SetFocusToCtrl(m_pInitialsEdit);
}

void CSignaturePreviewWidget::SetFontName(const std::wstring& font)
{
    if (font.empty())
        return;
    m_pFullPage->SetFontName(font);
    m_pInitialsPage->SetFontName(font);
    SaveDefaultFontName(font);
}

void CSignaturePreviewWidget::SetTextColor(COLORREF color)
{
    m_pFullPage->SetTypedTextColor(color);
    m_pInitialsPage->SetTypedTextColor(color);
    m_pFullFrame->Canvas().SetPenColor(color);
    m_pInitialsFrame->Canvas().SetPenColor(color);
}

COLORREF CSignaturePreviewWidget::GetCurrentColor() const
{
    if (m_nMethod == CreateMethod::Typed)
        return m_pFullPage->GetTypedTextColor();
    if (m_nMethod == CreateMethod::Drawn)
        return m_pFullFrame->Canvas().GetPenColor();
    return 0;
}

void CSignaturePreviewWidget::GetAppearances(SignatureAppearance& full,
                                             SignatureAppearance& initials)
{
    for (auto [record, part] :
         {std::pair{&full, SignaturePart::Full}, std::pair{&initials, SignaturePart::Initials}}) {
        const bool isInitials = part == SignaturePart::Initials;
        CSignPreviewPage& page = isInitials ? *m_pInitialsPage : *m_pFullPage;
        record->createMethod = m_nMethod;
        record->strokes.clear();
        if (m_nMethod == CreateMethod::Drawn) {
            const CSignDrawView& canvas = (isInitials ? m_pInitialsFrame : m_pFullFrame)->Canvas();
            record->fontName.clear();
            record->text.clear();
            record->imageBase64 = canvas.GetPngBase64();
            record->textColor = canvas.GetPenColor();
            record->strokes = canvas.GetStrokes();
        } else if (m_nMethod == CreateMethod::Typed) {
            record->imageBase64 = page.GetSignaturePngBase64();
            record->fontName = record->imageBase64.empty() ? std::wstring() : page.GetFontName();
            record->textColor = page.GetTypedTextColor();
        } else {
            record->fontName.clear();
            record->text.clear();
            record->imageBase64 = page.GetSignaturePngBase64();
        }
    }
}

BuiltSignature CSignaturePreviewWidget::BuildPart(const SignatureTarget& target)
{
    const bool initials = target.part == SignaturePart::Initials;
    if (m_nMethod != CreateMethod::Drawn)
        return (initials ? m_pInitialsPage : m_pFullPage)->BuildSignatureObject(target);
    const HostBitmapGuard drawn =
        (initials ? m_pInitialsFrame : m_pFullFrame)->Canvas().RenderPicture();
    if (!drawn) {
        BuiltSignature empty;
        empty.outcome = BuiltSignature::Outcome::Empty;
        return empty;
    }
    // The stored page holds the ink alone, as a typed one does.
    const HostBitmapGuard picture = CropBitmapToContent(drawn.get());
    const TempFile png(MakeRandomFileName(
        GetTempFolder() + (initials ? L"inkInitials" : L"zuzArurature"), L".png"));
    if (!picture || !WriteImageFile(png.path(), picture.get()))
        return {};
    return CreateSignatureObjectFromImage(png.path(), target);
}

TempFile CSignaturePreviewWidget::GetImageFile(SignaturePart part)
{
    const bool initials = part == SignaturePart::Initials;
    if (m_nMethod == CreateMethod::Drawn)
        return (initials ? m_pInitialsFrame : m_pFullFrame)->Canvas().ExportPng();
    return (initials ? m_pInitialsPage : m_pFullPage)->GetSignatureImageFile();
}

bool CSignaturePreviewWidget::OnEvent(BaseGUIObject* sender, Event* event)
{
    switch (event->type) {
    case EventType::MousePress:
        m_owner.CloseColorPicker();
        break;
    case EventType::Focus:
        if (event->As<FocusEvent>().gained && (sender == m_pNameEdit || sender == m_pInitialsEdit))
            m_owner.CloseColorPicker();
        break;
    case EventType::Paint:
        if (sender == m_pFrameStack->GetPage(0))
            PaintFrame(event->As<PaintEvent>());
        break;
    default:
        break;
    }
    return false;
}

void CSignaturePreviewWidget::PaintFrame(const PaintEvent& paint)
{
    const ChildDialog& surface = *m_pFrameStack->GetPage(0);
    const int a = ScaleForDpi(kNotchSize);
    const int w = paint.size.width;
    const int h = paint.size.height;
    // The notch points at the middle of the active method's button.
    const Rect tab = surface.ScreenToClient(m_owner.GetActiveMethodButtonRect());
    const Rect tabInPaint = surface.ClientToPaint(tab);
    const int cx = std::clamp((tabInPaint.left + tabInPaint.right) / 2, 2 * a, w - 2 * a);
    const POINT outline[] = {{1, a},     {cx - a, a},    {cx, 0},    {cx + a, a},
                             {w - 1, a}, {w - 1, h - 1}, {1, h - 1}, {1, a}};
    const int penWidth = GetScreenDpiScale() > 2.0f ? 2 : 1;
    const auto polyline = [&](COLORREF color, std::span<const POINT> points) {
        const GdiObject<HPEN> pen(CreatePen(PS_SOLID, penWidth, color));
        const HGDIOBJ old = SelectObject(paint.dc, pen.get());
        Polyline(paint.dc, points.data(), static_cast<int>(points.size()));
        SelectObject(paint.dc, old);
    };
    polyline(ContrastColor(kFrameColor, COLOR_ACTIVEBORDER), outline);

    // A thin line parts the signature from its initials, halfway between the two.
    const Rect sign = surface.ClientToPaint(surface.ScreenToClient(m_pSignStack->GetWindowRect()));
    const Rect initials =
        surface.ClientToPaint(surface.ScreenToClient(m_pInitialsStack->GetWindowRect()));
    const int x = (sign.right + initials.left) / 2;
    const POINT separator[] = {{x, sign.top}, {x, sign.bottom}};
    polyline(ContrastColor(kSeparatorColor, COLOR_ACTIVEBORDER), separator);
}
