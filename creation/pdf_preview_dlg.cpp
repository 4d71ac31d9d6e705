#include "creation/pdf_preview_dlg.h"

#include "platform/sdk/device.h"
#include "platform/sdk/language.h"
#include "platform/toolkit/containers.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/pdf_utils.h"
#include "plugin/base/text.h"

#include <algorithm>

using namespace TesselLib;

namespace {

constexpr COLORREF kAreaColor = RGB(0xF0, 0xF0, 0xF0);
constexpr COLORREF kEdgeColor = RGB(0xC8, 0xC8, 0xC8);
constexpr int kMargin = 12;

} // namespace

CPDFPreviewDlg::CPDFPreviewDlg(HostPdfDoc doc, HWND parent)
    : CPluginDialog(L"pdfpreviewdlg", parent), m_doc(doc)
{
}

bool CPDFPreviewDlg::InitializeControls()
{
    m_pScrollBar = Find<ScrollBar>(L"pageScrollBar");
    m_pPreview = Find<Label>(L"previewArea");
    m_pPageLabel = Find<Label>(L"labelPageInfo");
    if (!m_pScrollBar || !m_pPreview || !m_pPageLabel || !m_doc)
        return false;
    m_pScrollBar->SetRange(0, std::max(0, HostPdfDocCountPages(m_doc) - 1));
    m_pScrollBar->SetLineStep(1);
    m_pScrollBar->SetPageStep(1);
    m_pScrollBar->ValueChanged.Connect([this](int page) { SetPage(page); });
    if (auto* buttons = Find<ButtonBox>(L"buttonBox")) {
        DoneOnClick(buttons->GetButton(StandardButton::Ok), kAccepted);
        DoneOnClick(buttons->GetButton(StandardButton::Cancel), kCancelled);
    }
    SetEventProcedure(
        [this](BaseGUIObject* sender, Event* event) { return OnEvent(sender, event); });
    SetPage(0);
    return true;
}

void CPDFPreviewDlg::SetPage(int page)
{
    if (page == m_nCurrentPage)
        return;
    m_nCurrentPage = page;
    m_pageBitmap = RenderPdfPageToBitmap(m_doc, page);
    const HostWideStringGuard format(Translate(L"IDS_STR_TOTAL"));
    HostWideStringGuard text;
    HostWideString target = text.get();
    HostLangFormat(&target, format.get(), page + 1, HostPdfDocCountPages(m_doc));
    m_pPageLabel->SetText(text.str());
    Update();
}

bool CPDFPreviewDlg::OnEvent(BaseGUIObject* sender, Event* event)
{
    if (sender != this)
        return false;
    if (event->type == EventType::Paint) {
        PaintPage(event->As<PaintEvent>());
    } else if (event->type == EventType::Wheel) {
        const auto& wheel = event->As<WheelEvent>();
        if (!m_pPreview->GetWindowRect().Contains(wheel.screenPosition))
            return false;
        const int last = HostPdfDocCountPages(m_doc) - 1;
        m_pScrollBar->SetValue(std::clamp(m_nCurrentPage + (wheel.delta < 0 ? 1 : -1), 0, last));
        return true;
    }
    return false;
}

// The page lies on white, with a thin edge, in the middle of a grey area.
void CPDFPreviewDlg::PaintPage(const PaintEvent& paint)
{
    const Rect area = ClientToPaint(ScreenToClient(m_pPreview->GetWindowRect()));
    const RECT areaRect = area.ToRECT();
    HBRUSH ground = CreateSolidBrush(kAreaColor);
    FillRect(paint.dc, &areaRect, ground);
    DeleteObject(ground);
    if (!m_pageBitmap || area.Width() <= 2 * kMargin || area.Height() <= 2 * kMargin)
        return;
    const int pageWidth = HostBitmapGetWidth(m_pageBitmap.get());
    const int pageHeight = HostBitmapGetHeight(m_pageBitmap.get());
    if (pageWidth <= 0 || pageHeight <= 0)
        return;
    const double scale = std::min(static_cast<double>(area.Width() - 2 * kMargin) / pageWidth,
                                  static_cast<double>(area.Height() - 2 * kMargin) / pageHeight);
    const int width = std::max(1, static_cast<int>(pageWidth * scale));
    const int height = std::max(1, static_cast<int>(pageHeight * scale));
    const HostBitmapGuard fitted = FitBitmapToSize(m_pageBitmap.get(), width, height, true);
    if (!fitted)
        return;
    const int left = area.left + (area.Width() - width) / 2;
    const int top = area.top + (area.Height() - height) / 2;
    const RECT edge{left - 1, top - 1, left + width + 1, top + height + 1};
    HBRUSH edgeBrush = CreateSolidBrush(kEdgeColor);
    FrameRect(paint.dc, &edge, edgeBrush);
    DeleteObject(edgeBrush);
    const RECT page{left, top, left + width, top + height};
    FillRect(paint.dc, &page, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const HostWindowDeviceGuard device(HostWindowDeviceNew(paint.dc));
    HostDeviceDrawBitmap(device.get(), fitted.get(), left, top, width, height, 0);
}

std::optional<int> ChoosePdfPage(HostPdfDoc doc, HWND parent)
{
    CPDFPreviewDlg dialog(doc, parent);
    if (dialog.DoModal() != CPDFPreviewDlg::kAccepted)
        return std::nullopt;
    return dialog.GetCurrentPage();
}
