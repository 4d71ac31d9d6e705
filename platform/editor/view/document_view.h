// The tab of a document: its pages in one scrolling column, which the active tool works on.
// document_view.cpp has its life and geometry, view_painting.cpp and view_input.cpp the rest.
// [UI thread]

#pragma once

#include "platform/editor/documents/document.h"
#include "platform/editor/frame/frame.h"
#include "platform/editor/view/page_layout.h"
#include "platform/editor/view/page_view.h"

HOST_HANDLE_OBJECT(HostDocView, editor::DocumentView);

namespace editor {

class AnnotationMouse;
class Annotations;
class DragFeedback;

class DocumentView : public Window, public Tab, public std::enable_shared_from_this<DocumentView> {
public:
    // The document has at least one page.
    DocumentView(Frame& frame, std::shared_ptr<Document> document);
    ~DocumentView() override;

    HostDocView Handle() const { return m_loan.get(); }
    Frame& GetFrame() const { return m_frame; }
    Document& GetDocument() const { return *m_document; }
    Annotations& GetAnnotations() const { return *m_annotations; }
    AnnotationMouse& Mouse() const { return *m_mouse; }
    DragFeedback& Feedback() const { return *m_feedback; }

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // Throws past the last page.
    PageView& Page(int index) const { return *m_pages.at(static_cast<size_t>(index)); }
    // Null between the pages.
    PageView* PageAt(POINT point) const;
    // The one in the middle of the window.
    PageView& CurrentPage() const;

    const PageLayout& Layout() const { return m_layout; }
    POINT ScrollPosition() const { return m_scroll; }
    void ScrollTo(POINT position);
    void ScrollBy(int x, int y) { ScrollTo({m_scroll.x + x, m_scroll.y + y}); }
    // Brings a point of the window's coordinates to its middle, as far as the pages reach.
    void CentreOn(POINT point);

    // 1 shows a page at its size on paper.
    double Zoom() const { return m_zoom; }
    double PixelsPerPoint() const;
    void SetZoom(double zoom);
    void StepZoom(int direction) { SetZoom(NextZoom(m_zoom, direction)); }
    void FitWidth();
    // Quarter turns clockwise.
    int Rotation() const { return m_rotation; }
    void Rotate(int quarterTurns);
    void TakePositionFrom(const DocumentView& other);

    // Makes it the front tab, and its frame the active one.
    void Reveal();

    HWND Content() const override { return Hwnd(); }
    std::wstring Title() const override;
    std::wstring Status() const override;
    void OnActivated() override;
    void OnDeactivated() override;
    bool AgreesToClose() override;
    void OnClosing() override;

private:
    void LayOut();
    void Redisplay(double zoom, int rotation);
    void OnPositionChanged();
    void EndInteraction();

    void Paint();
    void PaintPages(HDC dc, const RECT& area);
    void PaintAnnotations(HDC dc, const RECT& area) const;
    void DropDistantPixels() const;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPointer(UINT message, UINT keys, POINT point);
    void OnPointerGone();
    void OnContextMenu(LPARAM screenPoint);
    void OnWheel(WPARAM wParam, bool horizontal);
    void OnScrollBar(int bar, int request);
    bool OnKey(UINT virtualKey);

    Frame& m_frame;
    const std::shared_ptr<Document> m_document;
    std::vector<std::unique_ptr<PageView>> m_pages;
    std::unique_ptr<Annotations> m_annotations;
    std::unique_ptr<DragFeedback> m_feedback;
    std::unique_ptr<AnnotationMouse> m_mouse;
    PageLayout m_layout;
    POINT m_scroll{};
    double m_zoom = 1;
    int m_rotation = 0;
    std::optional<BackBuffer> m_buffer;
    Loan<HostDocView> m_loan{*this};
};

// Null when the frame's front tab is no document.
std::shared_ptr<DocumentView> FrontView(const Frame& frame);

} // namespace editor
