#include "creation/sign_draw_view.h"

#include "platform/sdk/app.h"
#include "platform/sdk/device.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/dpi.h"
#include "plugin/base/encoding.h"
#include "plugin/base/file_names.h"
#include "plugin/base/resources.h"
#include "plugin/base/skin.h"
#include "resources/resource.h"

#include <fstream>

using namespace TesselLib;

namespace {

// The ink on the screen is a little heavier than in the stored picture.
constexpr float kScreenLineWidth = 4;
constexpr float kPictureLineWidth = 3;
constexpr COLORREF kCaptionColor = RGB(0x98, 0x98, 0x98);
constexpr COLORREF kBaselineColor = RGB(0xE8, 0xE8, 0xE8);
// The baseline leaves this much room at each end, and lies this far above the bottom.
constexpr int kBaselineInset = 30;
constexpr int kBaselineGap = 12;
constexpr int kPenCursorSize = 20;

HostPathGuard StrokeToPath(const Stroke& stroke)
{
    HostPathGuard path(HostPathNew());
    HostPathSetPointCount(path.get(), static_cast<int>(stroke.size()));
    for (size_t i = 0; i < stroke.size(); ++i)
        HostPathSetPoint(path.get(), static_cast<int>(i), static_cast<float>(stroke[i].x),
                         static_cast<float>(stroke[i].y), i == 0 ? kPathMoveTo : kPathLineTo);
    return path;
}

void StrokePath(HostDevice device, HostPath path, COLORREF color, float width)
{
    const HostGraphStateGuard state(HostGraphStateNew());
    HostGraphStateSetLineWidth(state.get(), width);
    HostGraphStateSetLineJoin(state.get(), kLineJoinRound);
    HostGraphStateSetLineCap(state.get(), kLineCapRound);
    const HostMatrix identity;
    HostDeviceDrawPath(device, path, &identity, state.get(), kArgbTransparent,
                       HostColorArgbEncode(kAlphaOpaque, color), kFillModeWinding, 0, 0, nullptr);
}

std::wstring PenCursorPath()
{
    HostWideStringGuard folder;
    HostAppGetDataFolder(folder.put());
    return folder.str() + L"VelmorSign/Cursor/draw.cur";
}

// The cursor file is written from the plug-in's resource the first time it is needed.
bool EnsurePenCursorFile(const std::wstring& path)
{
    if (PathExists(path))
        return true;
    const std::string_view bytes = GetResourceBytes(L"CUSTOMCURSOR", IDR_PEN_CURSOR);
    HostWideStringGuard folder;
    HostAppGetDataFolder(folder.put());
    CreateDirectoryW((folder.str() + L"VelmorSign").c_str(), nullptr);
    CreateDirectoryW((folder.str() + L"VelmorSign/Cursor/").c_str(), nullptr);
    const TempFile temp(MakeRandomFileName(GetTempFolder() + L"draw", L".cur"));
    {
        std::ofstream file(temp.path().c_str(), std::ios::binary);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (bytes.empty() || !file)
            return false;
    }
    return CopyPath(temp.path(), path);
}

} // namespace

Stroke MirrorStroke(const Stroke& stroke, int width, bool rightToLeft)
{
    Stroke mirrored = stroke;
    if (!rightToLeft || width <= 0)
        return mirrored;
    for (POINT& point : mirrored)
        point.x = width - point.x;
    return mirrored;
}

HostPathGuard StrokesToPath(const StrokeList& strokes)
{
    HostPathGuard path(HostPathNew());
    for (const Stroke& stroke : strokes)
        HostPathAppend(path.get(), StrokeToPath(stroke).get(), nullptr);
    return path;
}

void ShowPenCursor(BaseGUIObject& element)
{
    const std::wstring path = PenCursorPath();
    if (EnsurePenCursorFile(path) && element.LoadCustomCursor(path, ScaleForDpi(kPenCursorSize)))
        element.SetCursorType(CursorType::Custom);
}

// --- The canvas

CSignDrawView::CSignDrawView(CDrawSignWidget& frame, SignPreviewOwner& owner, std::wstring name,
                             HWND parent)
    : CPluginDialog(L"DrawView", parent, Frame::Embedded), m_frame(frame), m_owner(owner),
      m_strName(name.empty() ? L"tempImage" : std::move(name))
{
}

bool CSignDrawView::InitializeControls()
{
    m_pDrawElement = Find<DrawElement>(L"drawElementWidget");
    if (!m_pDrawElement)
        return false;
    m_pDrawElement->SetBorder(false);
    m_pDrawElement->SetLineColor(RGBColor(m_crPenColor));
    m_pDrawElement->SetEventProcedure(
        [this](BaseGUIObject* sender, Event* event) { return OnEvent(sender, event); });
    ShowPenCursor(*m_pDrawElement);
    return true;
}

bool CSignDrawView::OnEvent(BaseGUIObject*, Event* event)
{
    switch (event->type) {
    case EventType::MousePress:
        OnPress(event->As<MouseEvent>());
        break;
    case EventType::MouseMove: {
        const auto& mouse = event->As<MouseEvent>();
        if (m_bPressed && (mouse.buttons & kLeftButton))
            m_currentStroke.push_back({mouse.x, mouse.y});
        break;
    }
    case EventType::MouseRelease:
        OnRelease(event->As<MouseEvent>());
        break;
    case EventType::Paint:
        OnPaint(event->As<PaintEvent>());
        break;
    default:
        break;
    }
    return false;
}

void CSignDrawView::OnPress(const MouseEvent& mouse)
{
    m_owner.CloseColorPicker();
    if (mouse.buttons != kLeftButton)
        return;
    m_currentStroke = {{mouse.x, mouse.y}};
    m_bHasInk = true;
    m_bPressed = true;
}

void CSignDrawView::OnRelease(const MouseEvent& mouse)
{
    if (!m_bPressed || m_currentStroke.empty())
        return;
    m_currentStroke.push_back({mouse.x, mouse.y});
    m_strokes.push_back(MirrorStroke(m_currentStroke, m_pDrawElement->GetClientRect().Width(),
                                     m_pDrawElement->IsMirrored()));
    m_currentStroke.clear();
    m_bPressed = false;
    m_pDrawElement->Update();
    m_frame.OnInkChanged();
    m_owner.UpdateOkState();
}

POINT CSignDrawView::Stored(POINT point) const
{
    return MirrorStroke({point}, m_pDrawElement->GetClientRect().Width(),
                        m_pDrawElement->IsMirrored())
        .front();
}

void CSignDrawView::DrawInk(HostDevice device, Size size, float lineWidth, bool withImage,
                            bool opaqueImage) const
{
    if (withImage && m_image) {
        const HostBitmapGuard fitted =
            FitBitmapToSize(m_image.get(), size.width, size.height, opaqueImage);
        if (fitted)
            HostDeviceDrawBitmap(device, fitted.get(), 0, 0, size.width, size.height, 0);
    }
    StrokePath(device, StrokesToPath(m_strokes).get(), m_crPenColor, lineWidth);
}

void CSignDrawView::OnPaint(const PaintEvent& paint)
{
    PaintBaseline(paint);
    const HostWindowDeviceGuard device(HostWindowDeviceNew(paint.dc));
    DrawInk(device.get(), paint.size, kScreenLineWidth, true, false);
    if (m_bPressed) {
        // The stroke in progress, in the paint's own coordinates.
        Stroke current;
        for (const POINT& point : m_currentStroke)
            current.push_back(Stored(point));
        StrokePath(device.get(), StrokesToPath({current}).get(), m_crPenColor, kScreenLineWidth);
    }
}

// The line to write on, which the picture leaves out.
void CSignDrawView::PaintBaseline(const PaintEvent& paint) const
{
    const int y = paint.size.height - ScaleForDpi(kBaselineGap);
    HPEN pen = CreatePen(PS_SOLID, GetScreenDpiScale() > 2.0f ? 2 : 1, kBaselineColor);
    HGDIOBJ old = SelectObject(paint.dc, pen);
    MoveToEx(paint.dc, ScaleForDpi(kBaselineInset), y, nullptr);
    LineTo(paint.dc, paint.size.width - ScaleForDpi(kBaselineInset), y);
    SelectObject(paint.dc, old);
    DeleteObject(pen);
}

HostBitmapGuard CSignDrawView::RenderPicture() const
{
    if (!m_bHasInk || !m_pDrawElement)
        return {};
    const Rect client = m_pDrawElement->GetClientRect();
    HostBitmapGuard picture = CreateTransparentBitmap(client.Width(), client.Height());
    if (!picture)
        return {};
    const HostBitmapDeviceGuard device(HostBitmapDeviceNew());
    HostBitmapDeviceAttach(device.get(), picture.get(), 0);
    DrawInk(device.get(), {client.Width(), client.Height()}, kPictureLineWidth, true, true);
    return picture;
}

TempFile CSignDrawView::ExportPng() const
{
    const HostBitmapGuard picture = RenderPicture();
    if (!picture)
        return {};
    TempFile file(MakeRandomFileName(GetTempFolder() + m_strName, L".png"));
    if (!WriteImageFile(file.path(), picture.get()))
        return {};
    return file;
}

std::wstring CSignDrawView::GetPngBase64() const
{
    const HostBitmapGuard picture = RenderPicture();
    return picture ? BitmapToPngBase64(picture.get()) : std::wstring();
}

void CSignDrawView::Clear()
{
    m_bHasInk = false;
    m_bPressed = false;
    m_image.reset();
    m_currentStroke.clear();
    m_strokes.clear();
    if (m_pDrawElement)
        m_pDrawElement->Update();
    m_frame.OnInkChanged();
    m_owner.UpdateOkState();
}

void CSignDrawView::SetImageSource(HostSignObj object)
{
    const HostBitmap bitmap = object ? HostSignObjGetBitmap(object) : nullptr;
    if (!bitmap)
        return;
    m_image.reset(HostBitmapClone(bitmap, nullptr));
    m_bHasInk = true;
    if (m_pDrawElement)
        m_pDrawElement->Update();
    m_frame.OnInkChanged();
}

void CSignDrawView::SetStrokes(const StrokeList& strokes)
{
    m_strokes = strokes;
    m_currentStroke.clear();
    if (!strokes.empty())
        m_bHasInk = true;
    if (m_pDrawElement)
        m_pDrawElement->Update();
    m_frame.OnInkChanged();
}

void CSignDrawView::SetPenColor(COLORREF color)
{
    m_crPenColor = color;
    if (m_pDrawElement) {
        m_pDrawElement->SetLineColor(RGBColor(color));
        m_pDrawElement->Update();
    }
}

// --- The frame

CDrawSignWidget::CDrawSignWidget(SignPreviewOwner& owner, bool initials, std::wstring name,
                                 HWND parent)
    : CPluginDialog(L"DrawSignWidget", parent, Frame::Embedded), m_owner(owner),
      m_bInitials(initials),
      m_pCanvas(std::make_unique<CSignDrawView>(*this, owner, std::move(name), nullptr))
{
}

CDrawSignWidget::~CDrawSignWidget() = default;

bool CDrawSignWidget::InitializeControls()
{
    auto* host = Find<Label>(L"drawViewLabel");
    if (!host || !m_pCanvas->CreateTabWindowEx(host, false))
        return false;
    m_pCaption = Find<Label>(L"signLabel");
    m_pClearLink = Find<Label>(L"clearLabel");
    if (!m_pCaption || !m_pClearLink)
        return false;
    m_pCaption->SetText(
        Translate(m_bInitials ? L"IDS_STRING_DRAW_INITIALS" : L"IDS_STRING_DRAW_SIGNATURE"));
    UpdateColors();
    const auto procedure = [this](BaseGUIObject* sender, Event* event) {
        return OnEvent(sender, event);
    };
    SetEventProcedure(procedure);
    m_pClearLink->SetEventProcedure(procedure);
    m_pClearLink->SetCursorType(CursorType::Custom);
    m_pClearLink->Enable(false);
    return true;
}

void CDrawSignWidget::UpdateColors()
{
    m_pClearLink->SetTextColor(RGBColor(GetSkinColor(SkinRole::Link, false).ToColorRef()));
    m_pCaption->SetTextColor(RGBColor(kCaptionColor));
    m_pCaption->Update();
    m_pClearLink->Update();
}

void CDrawSignWidget::OnInkChanged()
{
    if (m_pClearLink)
        m_pClearLink->Enable(m_pCanvas->HasInk());
}

bool CDrawSignWidget::OnEvent(BaseGUIObject* sender, Event* event)
{
    switch (event->type) {
    case EventType::MousePress:
        m_owner.CloseColorPicker();
        if (sender == m_pClearLink && m_pClearLink->IsEnabled())
            m_pCanvas->Clear();
        break;
    case EventType::MouseMove:
        if (sender == m_pClearLink)
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
        break;
    default:
        break;
    }
    return false;
}
