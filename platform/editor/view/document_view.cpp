/*
 * Runs the tab of a document from construction to closing and keeps its layout, scroll position,
 * zoom and rotation in agreement. Changes of position end in OnPositionChanged, which limits the
 * scroll, sets the bars, repaints and tells the listeners. Zoom and rotation pass through
 * Redisplay, which lays the pages out again and then restores the place the user was looking at.
 */
#include "platform/editor/view/document_view.h"
#include "platform/editor/annotations/annotations.h"
#include "platform/editor/annotations/drag_feedback.h"
#include "platform/editor/annotations/mouse.h"
#include "platform/editor/documents/documents.h"
#include "platform/editor/documents/saving.h"
#include "platform/editor/frame/frames.h"

namespace editor {
namespace {

constexpr int kPageGap = 16;
constexpr double kPointsPerInch = 72;

void SetScrollBar(HWND window, int bar, int extent, int visible, int position)
{
    // The vertical bar always keeps its room, so that the two never take turns at appearing.
    const UINT mask = SIF_RANGE | SIF_PAGE | SIF_POS | (bar == SB_VERT ? SIF_DISABLENOSCROLL : 0);
    // The range's end is inclusive, hence the minus one. With an extent of 1000 and 300 visible,
    // Windows lets the thumb reach 999 - 300 + 1 = 700, the same limit OnPositionChanged sets.
    const SCROLLINFO info{sizeof info, mask, 0, extent - 1, static_cast<UINT>(visible),
                          position,    0};
    SetScrollInfo(window, bar, &info, TRUE);
}

} // namespace

DocumentView::DocumentView(Frame& frame, std::shared_ptr<Document> document)
    : m_frame(frame), m_document(std::move(document))
{
    for (int i = 0, count = m_document->Pdf().PageCount(); i < count; ++i)
        m_pages.push_back(std::make_unique<PageView>(*this, i));
    Create({L"VelmorEditorPages", WS_CHILD | WS_CLIPCHILDREN | WS_VSCROLL,
            LayoutStyle() ? WS_EX_LEFTSCROLLBAR : DWORD{0}, frame.Hwnd(), CS_DBLCLKS});
    m_annotations = std::make_unique<Annotations>(*this);
    m_feedback = std::make_unique<DragFeedback>(*this);
    m_mouse = std::make_unique<AnnotationMouse>(*this);
    LayOut();
    // Attached last, when the window, the helpers and the layout all exist. OnPositionChanged
    // looks for an attached view before it notifies anyone.
    m_document->AttachView(*this);
}

DocumentView::~DocumentView() = default;

PageView* DocumentView::PageAt(POINT point) const
{
    // PageNear goes by height alone, so the rectangle test has to rule out the gaps and the
    // margins beside a page.
    PageView& page = *m_pages[m_layout.PageNear(point.y + m_scroll.y)];
    const RECT rect = page.DeviceRect();
    return PtInRect(&rect, point) ? &page : nullptr;
}

PageView& DocumentView::CurrentPage() const
{
    const int height = ClientRect().bottom;
    // The two ends are settled first, as a short first or last page may never reach the middle of
    // the window. When everything fits, the scroll is 0 and the first page wins.
    if (m_scroll.y == 0)
        return *m_pages.front();
    if (m_scroll.y + height >= m_layout.extent.cy)
        return *m_pages.back();
    return *m_pages[m_layout.PageNear(m_scroll.y + height / 2)];
}

void DocumentView::LayOut()
{
    std::vector<SIZE> sizes;
    sizes.reserve(m_pages.size());
    for (const auto& page : m_pages)
        sizes.push_back(DisplayedSize(page->Geometry(), PixelsPerPoint(), m_rotation));
    m_layout = LayOutPages(sizes, ClientRect().right, Scaled(kPageGap));
    OnPositionChanged();
}

void DocumentView::ScrollTo(POINT position)
{
    m_scroll = position;
    OnPositionChanged();
}

void DocumentView::CentreOn(POINT point)
{
    const POINT middle = MiddleOf(ClientRect());
    ScrollBy(point.x - middle.x, point.y - middle.y);
}

void DocumentView::OnPositionChanged()
{
    const RECT client = ClientRect();
    // The inner max keeps the upper limit from going below 0, which std::clamp does not allow. An
    // extent of 1000 in a window of 900 scrolls up to 100, one of 700 stays at 0.
    m_scroll.x = std::clamp(m_scroll.x, 0L, std::max(0L, m_layout.extent.cx - client.right));
    m_scroll.y = std::clamp(m_scroll.y, 0L, std::max(0L, m_layout.extent.cy - client.bottom));
    // The horizontal bar comes last: when it appears the window is laid out again.
    SetScrollBar(Hwnd(), SB_VERT, m_layout.extent.cy, client.bottom, m_scroll.y);
    SetScrollBar(Hwnd(), SB_HORZ, m_layout.extent.cx, client.right, m_scroll.x);
    Repaint();
    if (m_document->View()) {
        m_frame.GetTabStrip().Repaint();
        m_mouse->OnViewMoved();
        The<Tools>().Active()->OnViewMoved(*this);
        The<Documents>().events.Send(&DocEventCallbacks::OnViewChanged, nullptr, Handle());
    }
}

// What was in the middle of the window stays there.
void DocumentView::Redisplay(double zoom, int rotation)
{
    const POINT middle = MiddleOf(ClientRect());
    const PageView& page = *m_pages[m_layout.PageNear(m_scroll.y + middle.y)];
    // Kept in page coordinates, since pixels mean something else after the change. It has to be
    // taken while the old zoom, rotation and layout still hold.
    const HostFloatPoint anchor = page.ToPage(middle);
    const bool atTop = m_scroll.y == 0;
    m_zoom = std::clamp(zoom, kSmallestZoom, kLargestZoom);
    m_rotation = rotation;
    // The kept pixels were drawn for the old zoom and rotation.
    for (const auto& each : m_pages)
        each->DropPixels();
    LayOut();
    CentreOn(page.ToDevice(anchor));
    // Centring would scroll a view that stood at the very top away from it, so the top is
    // restored.
    if (atTop)
        ScrollTo({m_scroll.x, 0});
}

double DocumentView::PixelsPerPoint() const
{
    // At 96 DPI a zoom of 1 gives 96 / 72, or 1.33 pixels to a point, and 1.5 gives 2.
    return m_zoom * ScreenDpi() / kPointsPerInch;
}

void DocumentView::SetZoom(double zoom)
{
    Redisplay(zoom, m_rotation);
}

void DocumentView::FitWidth()
{
    const PageGeometry& page = CurrentPage().Geometry();
    const double inches = (m_rotation % 2 ? page.Height() : page.Width()) / kPointsPerInch;
    // A page 612 points wide is 8.5 inches. In a window of 848 pixels at 96 DPI with gaps of 16,
    // that gives 816 / 8.5 / 96 = 1.
    SetZoom((ClientRect().right - 2 * Scaled(kPageGap)) / inches / ScreenDpi());
}

void DocumentView::Rotate(int quarterTurns)
{
    // The mask wraps both ways: 3 + 1 becomes 0, and 0 - 1 becomes 3.
    Redisplay(m_zoom, (m_rotation + quarterTurns) & 3);
}

void DocumentView::TakePositionFrom(const DocumentView& other)
{
    Redisplay(other.m_zoom, other.m_rotation);
    // Comes second, because Redisplay moves the scroll position itself.
    ScrollTo(other.m_scroll);
}

void DocumentView::Reveal()
{
    m_frame.BringToFront(*this);
    if (The<Frames>().Active() != &m_frame) {
        The<Frames>().Activate(m_frame);
        SetActiveWindow(m_frame.Hwnd());
    }
}

std::wstring DocumentView::Title() const
{
    return m_document->Name() + (m_document->IsModified() ? L" *" : L"");
}

std::wstring DocumentView::Status() const
{
    return L"Page " + std::to_wstring(CurrentPage().Index() + 1) + L" of " +
           std::to_wstring(PageCount()) + L"   \u00B7   Zoom " +
           std::to_wstring(ToPixel(m_zoom * 100)) + L"%";
}

void DocumentView::OnActivated()
{
    The<Documents>().OnActivated(*m_document);
    // Asked only after Documents has been told, as a document closed by then must not load its
    // annotations.
    if (!m_document->IsClosed())
        m_annotations->LoadOnce();
}

void DocumentView::EndInteraction()
{
    // Closing a tab in the background must not disturb the tool at work in the active one.
    if (ActiveView() != this)
        return;
    m_mouse->Leave();
    The<Tools>().OnDocumentLeft();
    m_annotations->ClearSelection();
}

void DocumentView::OnDeactivated()
{
    EndInteraction();
    The<Documents>().OnDeactivated(*m_document);
}

bool DocumentView::AgreesToClose()
{
    return SettleChangesBeforeClosing(*m_document);
}

void DocumentView::OnClosing()
{
    // The order matters: the interaction ends and Documents is told while the document is still
    // open, then the annotations close before the document they belong to. The handles of the
    // pages and of the view go last, so they stay usable during all these calls.
    EndInteraction();
    The<Documents>().OnClosing(*m_document);
    m_annotations->Close();
    m_document->Close();
    for (const auto& page : m_pages)
        page->EndHandles();
    m_loan = {};
}

std::shared_ptr<DocumentView> FrontView(const Frame& frame)
{
    return std::dynamic_pointer_cast<DocumentView>(frame.FrontTab());
}

} // namespace editor
