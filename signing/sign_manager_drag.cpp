// What follows the signing tool's pointer: the preview, the rectangle of a new placement, and the
// outline of the focused one.

#include "plugin/base/document_checks.h"
#include "signing/annot_geometry.h"
#include "signing/gallery_choice.h"
#include "signing/page_view.h"
#include "signing/placing_size.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"

namespace {

// How far, in pixels, a repaint reaches beyond what has changed.
constexpr LONG kFeedbackMargin = 5;
constexpr LONG kOldPlaceMargin = 10;
// Added to the size of the tip window by RepaintFocusRects, which takes in more than the bare
// outline.
constexpr LONG kFocusMargin = 25;

// Both rectangles are in device pixels. The old feedback is erased before the new one is drawn,
// and the repaint spans the two.
void ShowFeedback(HostPageView view, const RECT& before, const RECT& now)
{
    HostUtilEraseDragFeedback();
    HostUtilDrawDragFeedback(view, now);
    InvalidateDeviceRect(view, Inflated(Union(before, now), kFeedbackMargin));
}

HostFloatPoint ToFloatPoint(LONG x, LONG y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

// Follows the pointer while no button is held. The return value is false when nothing can be
// placed here.
bool CVelmorSignMgr::UpdatePlacingPreview(HostPageView view, POINT point)
{
    if (!CanAnnotateDocument(HostPageViewGetDocument(view)))
        return false;
    // A refill of the gallery has taken away the choice that the tool was placing.
    if (!m_hPlaceSignObj || !GetSelectedGalleryChoice()) {
        SelectHandTool();
        return false;
    }
    // A null cursor hides the pointer, and the preview picture takes its place.
    SetCursor(nullptr);

    const HostPdfPage page = HostPageViewGetPage(view);
    m_placeSize = FitPlacingSizeToPage(GetPlacingSize(m_hPlaceSignObj.get()),
                                       HostPdfPageGetWidth(page), HostPdfPageGetHeight(page));
    // PlacingRectAt reads m_placeSize, so the size has to be fitted to the page first. The
    // exchange keeps the old rectangle, because the place the preview has left needs a repaint
    // too.
    const RECT before = std::exchange(m_rcPreview, ToDeviceRect(view, PlacingRectAt(view, point)));

    HostUtilEraseDragFeedback();
    const RECT touched = Inflated(Union(before, m_rcPreview), kFeedbackMargin);
    InvalidateDeviceRect(view, PreviewRepaintRect(touched, m_fScale));
    InvalidatePageRect(view, ToPageRect(view, touched));
    return true;
}

// Centres the placement on the pointer in page units, then keeps it within the page, so near an
// edge the pointer is no longer at its centre.
HostFloatRect CVelmorSignMgr::PlacingRectAt(HostPageView view, POINT point) const
{
    const HostFloatRect centred =
        CenteredPageRect(ToPagePoint(view, point), m_placeSize, GetDisplayedRotation(view));
    return KeptWithin(centred, ToPageRect(view, GetPageDeviceRect(view)));
}

void CVelmorSignMgr::RepaintPreview(HWND window) const
{
    // An all-zero rectangle stands for no preview.
    if (m_rcPreview == RECT{})
        return;
    const RECT rect = PreviewRepaintRect(m_rcPreview, m_fScale);
    InvalidateRect(window, &rect, TRUE);
}

void CVelmorSignMgr::ClearPreview(HWND window)
{
    // The repaint goes first, since RepaintPreview reads the rectangle that the next step wipes.
    RepaintPreview(window);
    m_rcPreview = {};
}

void CVelmorSignMgr::DragPlacingRect(HostPageView view, unsigned flags, POINT point)
{
    // Set even if the rectangle is refused below, as OnToolPaint must drop the preview once a drag
    // has begun.
    m_bPlaceDragging = true;
    const RECT page = GetPageDeviceRect(view);
    m_ptDrag = ClampedInto(page, point);
    const RECT rect = ProportionalDragRect(m_ptPress, m_ptDrag, m_placeSize);
    // A rectangle that passes the left or right edge of the page is refused, and the last accepted
    // one stays.
    if (rect.left < page.left || rect.right > page.right || rect == m_rcPlaceDrag)
        return;
    const RECT before = std::exchange(m_rcPlaceDrag, flags & MK_SHIFT ? SquareOf(rect) : rect);
    ShowFeedback(view, before, m_rcPlaceDrag);
}

// Returns an all-zero rectangle for a plain click or a drag that came out too small. If the drag
// left a rectangle without area, the span from the press to the given point is tried instead.
RECT CVelmorSignMgr::GetPlacingRect(HostPageView view, POINT point)
{
    if (m_rcPlaceDrag == RECT{})
        return {};
    const RECT rect = IsEmpty(m_rcPlaceDrag)
                          ? RectBetween(m_ptPress, ClampedInto(GetPageDeviceRect(view), point))
                          : m_rcPlaceDrag;
    if (!IsLargeEnoughToPlace(rect, m_fScale))
        return {};
    // An accepted rectangle also becomes the placing size, in page units; a refused one leaves
    // m_placeSize alone.
    const HostFloatRect pageRect = ToPageRect(view, rect);
    m_placeSize = {pageRect.Width(), pageRect.Height()};
    return rect;
}

// Only feedback is drawn here. The annotation itself stays put until EndFocusedAnnotDrag, so each
// step starts from its unchanged rectangle and steps do not add up.
void CVelmorSignMgr::DragFocusedAnnot(HostPageView view, FocusHit hit, POINT point)
{
    const RECT rect = ToDeviceRect(view, GetFocusedAnnotRect());
    const RECT page = GetPageDeviceRect(view);
    if (hit == FocusHit::Body) {
        m_rcMoveFeedback = MovedRect(rect, point, page);
        // No old rectangle is passed, because MoveOverFocusedAnnot has already invalidated and
        // cleared it.
        ShowFeedback(view, {}, m_rcMoveFeedback);
    } else {
        const RECT before = m_rcFocusDevice;
        // The bottom right corner, which is the one dragged, comes first, then the corner
        // opposite.
        const CornerPair pressed{{rect.right, rect.bottom}, {rect.left, rect.top}};
        m_rcFocusDevice = ResizeFromCorner(Corner::BottomRight, pressed, rect, page, before,
                                           ClampedInto(page, point));
        ShowFeedback(view, before, m_rcFocusDevice);
    }
}

void CVelmorSignMgr::EndFocusedAnnotDrag(HostPageView view, FocusHit hit)
{
    // Read before the host moves or resizes the annotation; afterwards GetFocusedAnnotRect gives
    // the new place, and the old one could not be repainted.
    const HostFloatRect before = GetFocusedAnnotRect();
    const RECT device = ToDeviceRect(view, before);
    if (hit == FocusHit::Body) {
        HostUtilMoveAnnot(view, m_hFocusAnnot, device, m_rcMoveFeedback);
    } else {
        HostUtilResizeAnnot(view, m_hFocusAnnot, kResizeHandleBottomRight,
                            ToFloatPoint(m_ptPress.x, m_ptPress.y),
                            ToFloatPoint(m_rcFocusDevice.right, m_rcFocusDevice.bottom));
    }
    RepaintFocusRects(view, before, GetFocusedAnnotRect());
    InvalidateDeviceRect(view, Inflated(device, kOldPlaceMargin));
}

HostFloatRect CVelmorSignMgr::GetFocusedAnnotRect() const
{
    return GetAnnotPageRect(m_hFocusAnnot);
}

// Empty rectangles are skipped, so a caller with one place to repaint passes {} for the other. The
// margins cover the tip window as well: with a tip of 120 by 40 pixels they are 145 and 65,
// without one 25 each way.
void CVelmorSignMgr::RepaintFocusRects(HostPageView view, const HostFloatRect& a,
                                       const HostFloatRect& b) const
{
    const SIZE tip = m_tipHolder.WindowSize();
    for (const HostFloatRect& rect : {a, b}) {
        const RECT device = ToDeviceRect(view, rect);
        if (!IsEmpty(device))
            InvalidateDeviceRect(view,
                                 Inflated(device, tip.cx + kFocusMargin, tip.cy + kFocusMargin));
    }
}
