// One page of a shown document: what stands behind both a HostPageView and a HostViewPage, as a
// document has only one view. It renders the page when it first comes into view and keeps the
// pixels, so a repaint costs one copy. [UI thread]

#pragma once

#include "platform/editor/graphics/bitmap.h"
#include "platform/editor/pdf/page.h"
#include "platform/sdk/view.h"

namespace editor {
class PageView;
}
HOST_HANDLE_OBJECT(HostPageView, editor::PageView);
HOST_HANDLE_OBJECT(HostViewPage, editor::PageView);

namespace editor {

class DocumentView;

class PageView {
public:
    PageView(DocumentView& view, int index);

    DocumentView& View() const { return m_view; }
    int Index() const { return m_index; }
    const PdfPage& Page() const { return m_page; }
    const PageGeometry& Geometry() const { return m_geometry; }

    HostPageView Handle() const { return m_viewLoan.get(); }
    HostViewPage ViewPageHandle() const { return m_viewPageLoan.get(); }
    HostPdfPage PdfPageHandle() const { return m_pageLoan.get(); }
    void EndHandles();

    // In client pixels of the view's window.
    RECT DeviceRect() const;
    HostMatrix PageToDevice() const;
    POINT ToDevice(HostFloatPoint point) const;
    RECT ToDevice(const HostFloatRect& rect) const;
    HostFloatPoint ToPage(POINT point) const;
    HostFloatRect ToPage(const RECT& rect) const;

    // Has that part painted again from the kept pixels.
    void Invalidate(const HostFloatRect& rect) const;
    // For a change to what the kept pixels show.
    void RenderAgain();

    // Draws the part that lies in `area`.
    void Paint(HDC dc, const RECT& area);
    // How often the page was drawn into the kept pixels.
    int RenderCount() const { return m_renders; }
    size_t KeptBytes() const { return static_cast<size_t>(m_kept.Pitch()) * m_kept.Height(); }
    void DropPixels() { m_kept = {}; }

private:
    void Render();

    DocumentView& m_view;
    const int m_index;
    PdfPage m_page;
    const PageGeometry m_geometry;

    // The whole page or, when that would be too large, what is in view and some more.
    Bitmap m_kept;
    // From the page's top-left pixel.
    RECT m_keptArea{};
    int m_renders = 0;

    Loan<HostPageView> m_viewLoan{*this};
    Loan<HostViewPage> m_viewPageLoan{*this};
    Loan<HostPdfPage> m_pageLoan{m_page};
};

} // namespace editor
