#include "commands/manage_list_painter.h"

#include "platform/sdk/device.h"
#include "platform/sdk/sign_obj.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/skin.h"
#include "store/signature_item.h"

#include <algorithm>
#include <optional>

using TesselLib::Rect;

namespace {

constexpr int kIconSize = 20;

struct Colors {
    COLORREF background;
    COLORREF rows;
    COLORREF lines;
    COLORREF selection;
    // For the rows that are not selected; none outside high contrast.
    std::optional<COLORREF> other;
};

Colors GetColors()
{
    if (!IsSystemHighContrast())
        return {0xFFFFFF, 0xFBFBFB, 0xE0E0E0, 0xEEEEEE, std::nullopt};
    return {GetSysColor(COLOR_BACKGROUND), GetSysColor(COLOR_BACKGROUND),
            GetSysColor(COLOR_ACTIVEBORDER), GetSysColor(COLOR_HIGHLIGHT),
            GetSysColor(COLOR_BTNSHADOW)};
}

class ListPainter {
public:
    ListPainter(HDC dc, const ManagerListView& view) : m_hDC(dc), m_view(view) {}

    void Paint() const
    {
        const ManagerListGeometry& g = m_view.geometry;
        const int top = g.list.top - 5;
        const int bottom = g.list.bottom + 5;
        const int width = g.width;
        Fill({0, top, width, bottom}, m_colors.background);
        const int count = m_view.list.Count();
        if (count > 0)
            Fill({Scaled(10), top, Scaled(10) + static_cast<int>(width - 25 * g.scale), bottom},
                 m_colors.rows);

        const int first = std::max(m_view.firstRow, 0);
        for (int k = 0; k < kManagerVisibleRows && first + k < count; ++k) {
            const Rect row = g.RowRect(k);
            PaintRow(row, first + k);
            if (k < kManagerVisibleRows - 1)
                Line(row.bottom, Scaled(20), LineRight());
        }
        Line(top, Scaled(15), width - Scaled(15));
        Line(bottom - 1, Scaled(15), width - Scaled(15));
    }

private:
    int Scaled(float measure) const { return static_cast<int>(measure * m_view.geometry.scale); }

    int LineRight() const
    {
        return static_cast<int>(m_view.geometry.width - 30 * m_view.geometry.scale -
                                (m_view.scrollBarShown ? 20 * m_view.geometry.scale : 0));
    }

    void PaintRow(const Rect& row, int index) const
    {
        const ManagerListGeometry& g = m_view.geometry;
        const Rect highlight{Scaled(20), row.top + 1, LineRight(), row.bottom - 1};
        if (index == m_view.selectedRow)
            Fill(highlight, m_colors.selection);
        else if (m_colors.other)
            Fill(highlight, *m_colors.other);

        DrawMark(g.MarkRect(row), index);
        DrawIcon(L"other_Velmor_eSign_delete", g.IconRect(g.DeleteLeft(), row));
        DrawIcon(L"other_Velmor_eSign_edit", g.IconRect(g.EditLeft(), row));
        if (m_view.serviceMode)
            DrawIcon(L"other_Velmor_eSign_upload", g.IconRect(g.UploadLeft(), row));

        const SignatureItem& item = *m_view.list.m_items[index];
        DrawSignature(item.m_pFullImageObj ? item.m_pFullImageObj.get() : item.m_pFullSignObj.get(),
                      g.FullImageRect(row));
        DrawSignature(item.m_pInitialsImageObj ? item.m_pInitialsImageObj.get()
                                               : item.m_pInitialsSignObj.get(),
                      g.InitialsImageRect(row));
    }

    // The mark keeps its side of the row when the dialog runs right to left.
    void DrawMark(const Rect& mark, int index) const
    {
        const wchar_t* name = nullptr;
        if (!m_view.serviceMode)
            name = index == m_view.selectedRow ? L"other_Velmor_eSign_radio_check"
                                               : L"other_Velmor_eSign_radio_uncheck";
        else if (index == m_view.cloudRow)
            name = L"other_Velmor_eSign_cloud";
        if (!name)
            return;
        const int side = m_view.geometry.IconSize();
        const int top = mark.top + (mark.Height() - side) / 2;
        DrawBitmap(LoadSkinImage(name, kIconSize).get(),
                   {mark.left, top, mark.left + side, top + side});
    }

    void DrawIcon(const wchar_t* name, const Rect& place) const
    {
        DrawBitmap(LoadSkinImage(name, kIconSize).get(), m_view.dialog.ClientToPaint(place));
    }

    void DrawSignature(HostSignObj object, const Rect& place) const
    {
        if (!object || place.Width() <= 0 || place.Height() <= 0)
            return;
        const HostBitmapGuard cropped = CropBitmapToContent(HostSignObjGetBitmap(object));
        if (!cropped)
            return;
        const HostBitmapGuard fitted =
            FitBitmapToSize(cropped.get(), place.Width(), place.Height(), false);
        DrawBitmap(fitted.get(), m_view.dialog.ClientToPaint(place));
    }

    // `place` is in the picture's coordinates.
    void DrawBitmap(HostBitmap bitmap, const Rect& place) const
    {
        const HostWindowDeviceGuard device(HostWindowDeviceNew(m_hDC));
        if (bitmap && device)
            HostDeviceDrawBitmap(device.get(), bitmap, place.left, place.top, place.Width(),
                                 place.Height(), 0);
    }

    void Line(int y, int left, int right) const { Fill({left, y, right, y + 1}, m_colors.lines); }

    void Fill(const Rect& rect, COLORREF color) const
    {
        const RECT place = m_view.dialog.ClientToPaint(rect).ToRECT();
        SetDCBrushColor(m_hDC, color);
        FillRect(m_hDC, &place, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }

    const HDC m_hDC;
    const ManagerListView& m_view;
    const Colors m_colors = GetColors();
};

} // namespace

void PaintManagerList(HDC dc, const ManagerListView& view)
{
    ListPainter(dc, view).Paint();
}
