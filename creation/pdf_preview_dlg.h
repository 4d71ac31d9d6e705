// Lets the user choose the page of a longer PDF file that becomes the signature: one page at a
// time, turned with the scroll bar or the mouse wheel. [UI thread]

#pragma once

#include "platform/sdk/pdf_document.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/scroll_bar.h"
#include "plugin/base/plugin_dialog.h"

#include <optional>

class CPDFPreviewDlg : public CPluginDialog {
public:
    // The document outlives the dialog.
    CPDFPreviewDlg(HostPdfDoc doc, HWND parent);

    // The page shown when OK was pressed.
    int GetCurrentPage() const { return m_nCurrentPage; }

private:
    bool InitializeControls() override;
    bool OnEvent(TesselLib::BaseGUIObject* sender, TesselLib::Event* event);
    void SetPage(int page);
    void PaintPage(const TesselLib::PaintEvent& paint);

    HostPdfDoc m_doc;
    TesselLib::ScrollBar* m_pScrollBar = nullptr;
    TesselLib::Label* m_pPageLabel = nullptr;
    TesselLib::Label* m_pPreview = nullptr;
    HostBitmapGuard m_pageBitmap;
    int m_nCurrentPage = -1;
};

// The chosen page's index; nothing when the user cancels.
std::optional<int> ChoosePdfPage(HostPdfDoc doc, HWND parent);
