/*
 * Sets up a dialog with three buttons, some texts and two pictures, and paints a dotted frame
 * around the hint. InitializeControls runs the set-up steps in turn and gives up at the first
 * control that cannot be found. SetUpTexts and SetUpPictures store the two labels that
 * DrawHintFrame measures at each paint, so the paint handler is installed only after both have
 * succeeded. A click records its action and then ends the dialog.
 */
#include "service/welcome_dlg.h"

#include "platform/sdk/skin.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/dpi.h"
#include "plugin/base/messages.h"
#include "plugin/base/scope_exit.h"
#include "plugin/base/skin.h"
#include "plugin/base/win_handles.h"

#include <cmath>

using namespace TesselLib;

namespace {

// A COLORREF holds blue in its high byte and red in its low one. These values have three equal
// bytes, so the order makes no difference here; it would for a colour that is not grey.
constexpr COLORREF kBackgroundColor = 0xFFFFFF;
constexpr COLORREF kTitleColor = 0x575757;
constexpr COLORREF kDescriptionColor = 0x2C2C2C;
constexpr COLORREF kHintColor = 0x6F6F6F;
constexpr COLORREF kHintFrameColor = 0xB4B4B4;

// The font comes by value, so a label can be styled from another label's font without changing
// that one. The enlargement is scaled before it is added: 2 adds 4 at a scale of 2.
void StyleText(Label* label, FontData font, int enlargement, bool bold, COLORREF color)
{
    font.size += ScaleForDpi(enlargement);
    font.bold = bold;
    label->SetFont(font);
    label->SetBackgroundColor(kBackgroundColor);
    label->SetTextColor(color);
}

// The file is drawn at twice its size at 96 DPI. Without it the label stays empty.
void ShowPicture(Label* label, const wchar_t* fileName)
{
    const std::wstring path = GetImageDirPath(kPluginSection) + fileName;
    const HostBitmapGuard picture(HostBitmapLoadFromFile(path.c_str()));
    if (!picture)
        return;
    // Halved in whole pixels before the scale.
    const int halfWidth = HostBitmapGetWidth(picture.get()) / 2;
    const int halfHeight = HostBitmapGetHeight(picture.get()) / 2;
    // A picture 101 pixels wide was halved to 50, which becomes 75 at 150%.
    const int width = ScaleForDpi(static_cast<float>(halfWidth));
    const int height = ScaleForDpi(static_cast<float>(halfHeight));
    SetLabelBitmap(label, FitBitmapToSize(picture.get(), width, height, false).get());
}

// A plain dotted pen turns solid when it is wider than one pixel.
WinHandle<HPEN, DeleteObject> MakeHintPen()
{
    const LOGBRUSH brush{BS_SOLID, kHintFrameColor};
    // A scale of exactly 2 still gives one pixel; 2.5 gives two.
    const DWORD width = GetScreenDpiScale() > 2 ? 2 : 1;
    return WinHandle<HPEN, DeleteObject>(
        ExtCreatePen(PS_GEOMETRIC | PS_DOT | PS_ENDCAP_FLAT, width, &brush, 0, nullptr));
}

void DrawLine(HDC dc, Point from, Point to)
{
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

// A quarter circle between two directions from the centre. It is a curve because an arc would go
// the long way round in a mirrored context.
void DrawCorner(HDC dc, Point centre, int radius, Point from, Point to)
{
    // Each inner control point lies this fraction of the radius away from its end of the curve,
    // which brings a cubic Bézier close to a quarter circle.
    constexpr double kBulge = 0.5523;
    const auto at = [&](double alongFrom, double alongTo) {
        return POINT{centre.x + std::lround(radius * (alongFrom * from.x + alongTo * to.x)),
                     centre.y + std::lround(radius * (alongFrom * from.y + alongTo * to.y))};
    };
    // With radius 8, from east to north, the offsets from the centre are (8, 0), (8, -4), (4, -8)
    // and (0, -8).
    const POINT curve[] = {at(1, 0), at(1, kBulge), at(kBulge, 1), at(0, 1)};
    PolyBezier(dc, curve, std::size(curve));
}

// A rounded frame whose top left corner is left open for the picture.
void DrawOpenFrame(HDC dc, const Rect& frame, const Rect& picture, int gap, int radius)
{
    // Device y grows downwards, so north is negative.
    constexpr Point kEast{1, 0}, kNorth{0, -1}, kWest{-1, 0}, kSouth{0, 1};
    // The corners of the deflated rectangle are the centres of the frame's rounded corners, and
    // the straight sides run between them.
    const Rect centres = frame.Deflated(radius, radius);
    // The top side starts to the right of the picture and the left side, drawn last, stops below
    // it. Between them lies the opening.
    DrawLine(dc, {picture.right + gap, frame.top}, {centres.right, frame.top});
    DrawCorner(dc, {centres.right, centres.top}, radius, kEast, kNorth);
    DrawLine(dc, {frame.right, centres.top + 2}, {frame.right, centres.bottom});
    DrawCorner(dc, {centres.right, centres.bottom}, radius, kSouth, kEast);
    DrawLine(dc, {centres.right - 5, frame.bottom}, {centres.left - 2, frame.bottom});
    DrawCorner(dc, {centres.left, centres.bottom}, radius, kWest, kSouth);
    DrawLine(dc, {frame.left, centres.bottom}, {frame.left, picture.bottom + gap});
}

} // namespace

CVelmorSignWelcomeDlg::CVelmorSignWelcomeDlg(HWND parent)
    : CPluginDialog(L"VelmorSignWelcomeDlg", parent, Frame::None)
{
}

bool CVelmorSignWelcomeDlg::InitializeControls()
{
    HostSkinApplyToWindow(HostSkinGetCurrent(), GetHandle(), kSkinWindowDialog);
    if (!SetUpButton(L"SignInButton", kSignIn) || !SetUpButton(L"SignUpButton", kSignUp) ||
        !SetUpButton(L"CancalButton", kCancel) || !SetUpTexts() || !SetUpPictures())
        return false;

    SetEventProcedure([this](BaseGUIObject* sender, Event* event) {
        // The frame spans both labels, so it is drawn on the dialog itself and paints of other
        // senders are passed over.
        if (sender == this && event->type == EventType::Paint)
            DrawHintFrame(event->As<PaintEvent>().dc);
        return false;
    });
    SetBackgroundColor(kBackgroundColor);
    SetMaximumSize({ScaleForDpi(1000), ScaleForDpi(415)});
    return true;
}

bool CVelmorSignWelcomeDlg::SetUpButton(const wchar_t* name, Action action)
{
    Button* const button = Find<Button>(name);
    if (!button)
        return false;
    button->Clicked.Connect([this, action] {
        // Stored before Done, since the caller reads it once the dialog has ended. Sign-in and
        // sign-up both end as accepted, so only this value tells them apart.
        m_nAction = action;
        Done(action == kCancel ? kCancelled : kAccepted);
    });
    button->SetButtonStyle(ButtonStyle::Rounded);
    button->SetRoundedButtonCornerRadius(ScaleForDpi(5));
    ApplyThemeButtonColors(button, action == kSignIn);
    return true;
}

bool CVelmorSignWelcomeDlg::SetUpTexts()
{
    Label* const title = Find<Label>(L"TitleLabel");
    Label* const description = Find<Label>(L"DescriptLabel");
    m_pBulbTitle = Find<Label>(L"BulbTitleLabel");
    if (!title || !description || !m_pBulbTitle)
        return false;

    m_pBulbTitle->SetText(Translate(L"IDS_STRING_BULB_DESCRIPTION"));
    // Has to come before the description is styled: it copies the description's font while that
    // still has its original size. In the other order the hint would be enlarged as well.
    StyleText(m_pBulbTitle, description->GetFont(), 0, false, kHintColor);
    StyleText(description, description->GetFont(), 2, false, kDescriptionColor);
    StyleText(title, title->GetFont(), 9, true, kTitleColor);
    title->SetWordWrap(true);
    // Reads the title's font after StyleText has enlarged it, so the minimum height fits a line of
    // the new size. The zero sets no minimum width.
    title->SetMinimumSize({0, ScaleForDpi(5) + static_cast<int>(title->GetFont().size)});
    return true;
}

// Only a missing label makes this fail. A picture file that cannot be loaded leaves its label as
// it was, and the dialog still opens.
bool CVelmorSignWelcomeDlg::SetUpPictures()
{
    Label* const left = Find<Label>(L"LeftPicLabel");
    m_pBulbPicture = Find<Label>(L"BulbPicLabel");
    if (!left || !m_pBulbPicture)
        return false;
    ShowPicture(m_pBulbPicture, L"bulb@2x.png");
    ShowPicture(left, HostAppIsEditorEdition() ? L"welcomeLeftImg@2x.png"
                                               : L"welcomLeftImg_reader@2x.png");
    return true;
}

void CVelmorSignWelcomeDlg::DrawHintFrame(HDC dc) const
{
    const Rect picture = ScreenToClient(m_pBulbPicture->GetWindowRect());
    const Rect text = ScreenToClient(m_pBulbTitle->GetWindowRect());
    const int gap = ScaleForDpi(2);
    // The frame's left and top sides run through the picture, not around it. For a 30 by 30
    // picture at (10, 20) the frame starts at (20, 30), or at (20, 35) when mirrored.
    const Rect frame{picture.left + picture.Width() / 3,
                     picture.top + picture.Height() / (IsMirrored() ? 2 : 3), text.right + gap,
                     text.bottom + gap};

    // Declared before the ScopeExit and so destroyed after it: RestoreDC first takes the pen out
    // of the context, and only then is it deleted. GDI does not delete a pen that is still
    // selected.
    const auto pen = MakeHintPen();
    const int saved = SaveDC(dc);
    const ScopeExit restore([&] { RestoreDC(dc, saved); });
    if (IsMirrored())
        SetLayout(dc, LAYOUT_RTL);
    SetBkMode(dc, TRANSPARENT);
    SelectObject(dc, pen.get());
    DrawOpenFrame(dc, frame, picture, gap, ScaleForDpi(8));
}
