/*
 * Shows a translucent black balloon with an arrow on its top edge, a text and a close mark.
 * OnInitDialog prepares the controls, SetTipText changes the text, and SetBalloonShape cuts the
 * window to its outline. SetBalloonShape also keeps that outline in client coordinates, from which
 * OnPaint draws the frame. The length constants hold for a DPI scale of 1 and are scaled where
 * they are used. Closing only hides the window.
 */
#include "commands/cus_tool_tip_dlg.h"

#include "platform/sdk/app.h"
#include "plugin/app/app.h"
#include "plugin/base/dpi.h"
#include "resources/resource.h"

#include <iterator>

namespace {

constexpr COLORREF kBackgroundColor = RGB(0, 0, 0);
constexpr COLORREF kTextColor = RGB(255, 255, 255);
// 178 of 255 is about 70 percent opaque.
constexpr BYTE kOpacity = 178;

constexpr int kArrowHeight = 8;
constexpr int kArrowWidth = 16;
constexpr int kCornerDiameter = 9;
constexpr int kLineGap = 6;
constexpr int kTextBottomMargin = 3;

UINT TextFormat(bool singleLine, bool rightToLeft)
{
    const UINT format = DT_VCENTER | (rightToLeft ? DT_RTLREADING : 0);
    if (singleLine)
        return format | DT_SINGLELINE | DT_CENTER;
    return format | DT_WORDBREAK | (rightToLeft ? DT_RIGHT : DT_LEFT);
}

GdiObject<HRGN> MakeRoundedRegion(const RECT& rect, int corner)
{
    return GdiObject<HRGN>(
        CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, corner, corner));
}

GdiObject<HRGN> MakeArrowRegion(int tipX, int width, int height)
{
    // With tipX 100, width 16 and height 8, the triangle joins (100, 0), (92, 8) and (108, 8).
    const POINT corners[] = {{tipX, 0}, {tipX - width / 2, height}, {tipX + width / 2, height}};
    return GdiObject<HRGN>(CreatePolygonRgn(corners, std::size(corners), ALTERNATE));
}

GdiObject<HRGN> CopyRegion(HRGN region)
{
    // CombineRgn needs an existing region as its destination, hence the empty one.
    GdiObject<HRGN> copy(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(copy.get(), region, nullptr, RGN_COPY);
    return copy;
}

} // namespace

CusToolTipDlg::CusToolTipDlg()
    : CDialogEx(IDD_BALLOON), m_hBackgroundBrush(CreateSolidBrush(kBackgroundColor)),
      m_fScale(GetScreenDpiScale())
{
}

void CusToolTipDlg::DoDataExchange()
{
    BindControl(IDC_BALLOON_TEXT, m_ctlText);
    BindControl(IDC_BALLOON_CLOSE, m_ctlClose);
}

BOOL CusToolTipDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    HostLangTranslateDialog(theApp.m_hResModule.get(), GetSafeHwnd(), IDD_BALLOON);
    // The layered style must be set first, as SetLayeredWindowAttributes fails on a window without
    // it.
    AddStyle(0, WS_EX_LAYERED);
    SetLayeredWindowAttributes(GetSafeHwnd(), 0, kOpacity, LWA_ALPHA);

    m_ctlText.AddStyle(SS_OWNERDRAW | SS_NOTIFY);
    m_ctlText.m_clrText = kTextColor;
    m_ctlText.m_nLineGap = Scaled(kLineGap);
    ApplyTipText();
    SetUpCloseMark();
    if (HostAppIsRightToLeft())
        MirrorControls();
    // FALSE keeps the dialog manager from setting the keyboard focus itself.
    return FALSE;
}

void CusToolTipDlg::SetUpCloseMark()
{
    // Without SS_NOTIFY a static control sends its parent no click notifications.
    m_ctlClose.AddStyle(SS_OWNERDRAW | SS_NOTIFY);
    m_ctlClose.m_drawMode = CPNGStatic::DrawMode::Image;
    m_ctlClose.m_nResourceId = IDB_BALLOON_CLOSE;
    m_ctlClose.m_bStretch = true;
    m_ctlClose.m_bShowHand = true;
    m_ctlClose.m_pfnOnClick = HideRibbonBalloon;
}

void CusToolTipDlg::MirrorControls()
{
    const RECT text = GetControlRect(m_ctlText);
    const RECT close = GetControlRect(m_ctlClose);
    // Both rectangles are read before either control moves. With text at 10 to 200, the close mark
    // at 205 to 215 and a client width of 225, the mark goes to 10 to 20 and the text, after the
    // same gap of 5, to 25 to 215.
    const LONG closeRight = text.left + close.right - close.left;
    const LONG gap = close.left - text.right;
    m_ctlClose.MoveWindow({text.left, close.top, closeRight, close.bottom});
    m_ctlText.MoveWindow(
        {closeRight + gap, text.top, GetClientRect().right - text.left, text.bottom});
}

RECT CusToolTipDlg::GetControlRect(const CWnd& control) const
{
    RECT rect = control.GetWindowRect();
    MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CusToolTipDlg::SetBalloonShape(int arrowOffset)
{
    RECT body = GetClientRect();
    body.top = Scaled(kArrowHeight);
    // arrowOffset counts from the right edge: in a client area 200 wide, 30 puts the tip at 170.
    const auto arrow = MakeArrowRegion(body.right - arrowOffset, Scaled(kArrowWidth), body.top);
    m_hBalloonRgn = MakeRoundedRegion(body, Scaled(kCornerDiameter));
    CombineRgn(m_hBalloonRgn.get(), m_hBalloonRgn.get(), arrow.get(), RGN_OR);

    // A window's region counts from the corner of its border, which is not to show.
    GdiObject<HRGN> shape = CopyRegion(m_hBalloonRgn.get());
    OffsetRgn(shape.get(), GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER));
    // Once SetWindowRgn succeeds the system owns the region, so the guard must release it; on
    // failure the guard still deletes it.
    if (SetWindowRgn(GetSafeHwnd(), shape.get(), FALSE))
        (void)shape.release();
}

void CusToolTipDlg::SetTipText(const std::wstring& text, bool singleLine, int fontSize)
{
    m_strTipText = text;
    m_bSingleLine = singleLine;
    ApplyTipText();
    if (fontSize != CPNGStatic::kKeepFontSize)
        m_ctlText.SetFontSize(fontSize, false);
    Invalidate();
}

void CusToolTipDlg::ApplyTipText()
{
    // An empty text stands for the control's own, which is then kept in m_strTipText.
    if (m_strTipText.empty())
        m_strTipText = m_ctlText.GetText();
    m_ctlText.m_strText = m_strTipText;
    m_ctlText.m_nFormat = TextFormat(m_bSingleLine, HostAppIsRightToLeft());
}

HBRUSH CusToolTipDlg::OnCtlColor(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kTextColor);
    // The brush is used after this returns, so the dialog owns it for its whole life.
    return m_hBackgroundBrush.get();
}

void CusToolTipDlg::OnPaint()
{
    RECT rect = GetClientRect();
    const CPaintDC paint(GetSafeHwnd());
    const CMemDC dc(paint, rect);

    // The frame is centred on the edge; an odd one has its spare pixel at the right and bottom.
    const int frame = Scaled(1);
    // With a frame of 3, left and top move in by 1, while right and bottom end where they were.
    InflateRect(&rect, -frame / 2, -frame / 2);
    rect.right += frame % 2;
    rect.bottom += frame % 2;
    FillRgn(dc, MakeRoundedRegion(rect, Scaled(kCornerDiameter)).get(), m_hBackgroundBrush.get());
    FrameRgn(dc, m_hBalloonRgn.get(), m_hBackgroundBrush.get(), frame, frame);
}

void CusToolTipDlg::OnSize(UINT, int, int height)
{
    // A size message can arrive before the controls are bound.
    if (!m_ctlText.GetSafeHwnd())
        return;
    RECT text = GetControlRect(m_ctlText);
    // At a height of 100 and a scale of 1.5 the bottom is 95.5, cut to 95; the other edges stay.
    text.bottom = static_cast<LONG>(static_cast<float>(height) - kTextBottomMargin * m_fScale);
    m_ctlText.MoveWindow(text);
    Invalidate();
}

void HideRibbonBalloon(UINT, POINT)
{
    if (theApp.m_pTipDlg && theApp.m_pTipDlg->GetSafeHwnd())
        theApp.m_pTipDlg->ShowWindow(SW_HIDE);
}
