#include "service/account_list_view.h"

#include "platform/mfc/gdi.h"
#include "platform/sdk/device.h"
#include "platform/sdk/language.h"
#include "plugin/base/dpi.h"
#include "plugin/base/messages.h"
#include "plugin/base/scope_exit.h"
#include "plugin/base/skin.h"

#include <algorithm>

using TesselLib::Rect;

namespace {

// At 96 DPI.
constexpr int kRowHeight = 70;
constexpr int kAvatarSize = 44;
constexpr int kRadioSize = 16;

// In device pixels: the frame begins this far above the list, and the rows this far inside it.
constexpr int kMargin = 5;

struct Colors {
    COLORREF background;
    COLORREF panel;
    COLORREF lines;
    COLORREF text;
    COLORREF selection;
    COLORREF selectedText;
};

Colors GetColors()
{
    if (!IsSystemHighContrast())
        return {0xFFFFFF, 0xFBFBFB, 0xE0E0E0, 0x000000, 0xFAF6F5, 0x000000};
    return {GetSysColor(COLOR_BACKGROUND),   GetSysColor(COLOR_WINDOW),
            GetSysColor(COLOR_ACTIVEBORDER), GetSysColor(COLOR_WINDOWTEXT),
            GetSysColor(COLOR_HIGHLIGHT),    GetSysColor(COLOR_HIGHLIGHTTEXT)};
}

std::wstring GetRegionText(const std::wstring& region)
{
    return Translate(region == L"eu"   ? L"IDS_REGION_EUROPE"
                     : region == L"ca" ? L"IDS_REGION_CANADA"
                                       : L"IDS_REGION_US");
}

LOGFONTW DescribeRowFont(HFONT base, int weight)
{
    LOGFONTW font{};
    GetObjectW(base, sizeof font, &font);
    font.lfHeight += font.lfHeight > 0 ? 2 : -2;
    HostLangApplyUIFont(&font);
    font.lfWeight = weight;
    return font;
}

// Takes its rectangles in the dialog's client coordinates.
class ListPainter {
public:
    ListPainter(HDC dc, const AccountListView& view) : m_hDC(dc), m_view(view) {}

    void Paint() const
    {
        const int top = m_view.list.top - kMargin;
        const int bottom = top + m_view.list.Height() + ScaleForDpi(20);
        const Rect frame{ScaleForDpi(20), top, m_nWidth - ScaleForDpi(25),
                         bottom - ScaleForDpi(10)};
        Fill({0, top, m_nWidth, bottom}, m_colors.background);
        if (!m_view.accounts.empty())
            Fill(frame, m_colors.panel);

        const int rows =
            std::min<int>(kVisibleAccountRows, m_view.accounts.size() - m_view.firstRow);
        for (int k = 0; k < rows; ++k) {
            const int rowTop = m_view.list.top + kMargin + k * ScaleForDpi(kRowHeight);
            PaintRow(m_view.firstRow + k, rowTop, rowTop + ScaleForDpi(kRowHeight));
        }
        const RECT outline = ToPaint(frame);
        FrameRect(m_hDC, &outline, BrushOf(m_colors.lines));
    }

private:
    void PaintRow(int index, int top, int bottom) const
    {
        const bool selected = index == m_view.selectedRow;
        const int left = ScaleForDpi(30);
        const int right = m_nWidth - ScaleForDpi(m_view.scrollBarWidth ? 60 : 40);
        if (selected)
            Fill({left, top + ScaleForDpi(2), right, bottom}, m_colors.selection);
        Fill({left, bottom, right, bottom + 1}, m_colors.lines);

        const int middle = (top + bottom) / 2;
        const int avatarLeft = ScaleForDpi(40);
        const int radioLeft = m_nWidth - ScaleForDpi(66) - m_view.scrollBarWidth;
        DrawImage(L"other_Velmor_esign_user", kAvatarSize, avatarLeft, middle);
        DrawImage(selected ? L"other_Velmor_eSign_radio_check"
                           : L"other_Velmor_eSign_radio_uncheck",
                  kRadioSize, radioLeft, middle);

        const UserAccountEntry& account = m_view.accounts[index];
        const int textLeft = avatarLeft + ScaleForDpi(kAvatarSize) + ScaleForDpi(20);
        SetTextColor(m_hDC, selected ? m_colors.selectedText : m_colors.text);
        DrawLine(Translate(L"IDS_ACCOUNT_ID") + L' ' + account.companyId,
                 {textLeft, top + ScaleForDpi(10), radioLeft, middle}, FW_BOLD, DT_VCENTER);
        DrawLine(GetRegionText(account.region) + L" | " + account.planName,
                 {textLeft, middle, radioLeft, bottom}, FW_NORMAL, DT_TOP);
    }

    void DrawImage(const wchar_t* name, int size, int left, int middle) const
    {
        const HostBitmapGuard image = LoadSkinImage(name, size);
        const HostWindowDeviceGuard device(HostWindowDeviceNew(m_hDC));
        const int side = ScaleForDpi(size);
        const RECT place =
            ToPaint({left, middle - side / 2, left + side, middle - side / 2 + side});
        if (image && device)
            HostDeviceDrawBitmap(device.get(), image.get(), place.left, place.top, side, side, 0);
    }

    void DrawLine(const std::wstring& text, const Rect& rect, int weight, UINT vertical) const
    {
        const CFont font(DescribeRowFont(m_view.font, weight));
        const HGDIOBJ previous = SelectObject(m_hDC, font);
        const ScopeExit restore([&] { SelectObject(m_hDC, previous); });
        const UINT direction = m_view.dialog.IsMirrored() ? DT_RIGHT | DT_RTLREADING : DT_LEFT;
        RECT place = ToPaint(rect);
        SetBkMode(m_hDC, TRANSPARENT);
        DrawTextW(m_hDC, text.c_str(), -1, &place,
                  DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | direction | vertical);
    }

    void Fill(const Rect& rect, COLORREF color) const
    {
        const RECT place = ToPaint(rect);
        FillRect(m_hDC, &place, BrushOf(color));
    }

    HBRUSH BrushOf(COLORREF color) const
    {
        SetDCBrushColor(m_hDC, color);
        return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    }

    RECT ToPaint(const Rect& rect) const { return m_view.dialog.ClientToPaint(rect).ToRECT(); }

    const HDC m_hDC;
    const AccountListView& m_view;
    const Colors m_colors = GetColors();
    const int m_nWidth = m_view.dialog.GetWindowRect().Width();
};

} // namespace

void PaintAccountList(HDC dc, const AccountListView& view)
{
    ListPainter(dc, view).Paint();
}

int GetVisibleRowAt(int y)
{
    return std::clamp((y - kMargin) / ScaleForDpi(kRowHeight), 0, kVisibleAccountRows - 1);
}
