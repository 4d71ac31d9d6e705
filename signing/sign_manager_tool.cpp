// The signing tool's events: what a press, a move and a release mean where they happen.

#include "platform/sdk/device.h"
#include "plugin/app/app.h"
#include "plugin/base/document_checks.h"
#include "plugin/base/messages.h"
#include "plugin/base/scope_exit.h"
#include "plugin/base/sign_gallery.h"
#include "resources/resource.h"
#include "signing/gallery_choice.h"
#include "signing/page_view.h"
#include "signing/save_busy.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"

namespace {

void ShowArrowCursor()
{
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void ShowCursorFor(FocusHit hit)
{
    const int cursor = hit == FocusHit::ResizeHandle ? IDC_CURSOR_RESIZE : IDC_CURSOR_HAND;
    SetCursor(LoadCursorW(theApp.m_hInstance, MAKEINTRESOURCEW(cursor)));
}

// All pages of a document share one window, so any of them serves for a repaint.
HostPageView GetAnyPageView(HostDoc doc)
{
    const HostDocView view = doc ? HostDocGetCurrentDocView(doc) : nullptr;
    return view ? HostDocViewGetPageView(view, 0) : nullptr;
}

// Only a yes saves the document; with another answer nothing happens.
void OfferToSignFirst(HostDoc doc)
{
    if (ShowMessageBoxById(L"IDS_STR_SWITCH_DEFAULT_SIGN", kButtonsYesNo, kIconQuestion) ==
        kAnswerYes)
        HostDocSave(doc, 0, 0, true);
}

} // namespace

void CVelmorSignMgr::ActivateHandTool()
{
    if (const HostTool hand = HostAppGetToolByName(kHandToolName))
        HostAppSetActiveTool(hand, false);
}

void CVelmorSignMgr::ShowCannotAnnotateMessage()
{
    ShowMessageBoxById(L"IDS_STR_NOCREATE_VELMOR_SIGN", kButtonsOk, kIconWarning);
}

void CVelmorSignMgr::OnToolActivate()
{
    // Taken before the arrow is set, because RestoreCursor brings back whatever is saved here.
    m_hSavedCursor = GetCursor();
    ShowArrowCursor();
    const HostGallery gallery = GetSignStyleGallery();
    if (!gallery)
        return;
    // A choice already made is left alone; otherwise the last used gallery item is selected again.
    if (!GetSelectedGalleryChoice())
        HostGallerySelectItem(gallery, kSignatureGroup, m_nLastGalleryIndex);

    // Having no document open is no obstacle: the tool then stays active, and OnToolLButtonDown
    // checks again at the press.
    if (const HostDoc doc = HostAppGetActiveDoc(); doc && !CanAnnotateDocument(doc)) {
        ShowCannotAnnotateMessage();
        ActivateHandTool();
    }
    m_bOverAnnot = false;
}

// Undoes what the tool shows: cursor, tip window, preview and focus outline. The repaints need a
// page view for its window, so they come after the state that can be reset without one.
void CVelmorSignMgr::OnToolDeactivate()
{
    RestoreCursor();
    const HostDoc doc = HostAppGetActiveDoc();
    ForgetDocSelection(doc);
    m_tipHolder.TakeDown();
    // A change of tool in the middle of a drag leaves no release to end it.
    ResetPress();

    const HostPageView view = GetAnyPageView(doc);
    if (!view)
        return;
    ClearPreview(HostPageViewGetWindow(view));
    if (m_hFocusAnnot)
        RepaintFocusRects(HostViewAnnotGetPageView(m_hFocusAnnot, 0), {}, GetFocusedAnnotRect());
    SetGallerySelection(kNoGalleryIndex);
}

// Starts a press and notes where it began; the moves and the release measure against m_ptPress. It
// returns false, with the press state untouched, if the document cannot be annotated or a signed
// save is running.
bool CVelmorSignMgr::OnToolLButtonDown(HostPageView view, POINT point)
{
    const HostDoc doc = HostAppGetActiveDoc();
    if (!view || !doc)
        return false;
    if (!CanAnnotateDocument(doc)) {
        ShowCannotAnnotateMessage();
        return false;
    }
    if (g_bSignedSaveBusy)
        return false;

    ResetPress();
    ShowArrowCursor();
    m_bDragging = true;
    // Both points start out equal, so a release without a move between counts as a click.
    m_ptPress = m_ptDrag = point;
    m_hPressPageView = view;
    // The outline that a resize starts from; DragFocusedAnnot replaces it at each step.
    m_rcFocusDevice = ToDeviceRect(view, GetFocusedAnnotRect());
    return true;
}

// Sorts a move into three cases: outside the page, over the focused annotation, or over the rest
// of the page.
bool CVelmorSignMgr::OnToolMouseMove(HostPageView view, unsigned flags, POINT point, int shift)
{
    if (!view)
        return false;
    // The press state is kept, so a drag can go on when the pointer comes back to the page.
    if (!Contains(GetPageDeviceRect(view), point)) {
        RestoreCursor();
        ClearPreview(HostPageViewGetWindow(view));
        return false;
    }
    DropStaleFocus(view);
    // Cleared at each move over the page, so that the release and the paint see the hit of the
    // latest move and not an older one.
    m_nHitCode = FocusHit::None;
    // The focused annotation has the first claim; MoveOverPage runs only if it declines.
    return MoveOverFocusedAnnot(view, flags, point, shift) ||
           MoveOverPage(view, flags, point, shift);
}

bool CVelmorSignMgr::MoveOverFocusedAnnot(HostPageView view, unsigned flags, POINT point, int shift)
{
    if (!m_hFocusAnnot || HostViewAnnotGetPageView(m_hFocusAnnot, 0) != view)
        return false;
    // Wipes the outline of the previous move step. DragFocusedAnnot sets a new one if the drag
    // goes on.
    if (!IsEmpty(m_rcMoveFeedback))
        InvalidateDeviceRect(view, Inflated(std::exchange(m_rcMoveFeedback, {}), 1));

    const bool pressed = m_bDragging && (flags & MK_LBUTTON);
    const RECT rect = ShiftedForHover(ToDeviceRect(view, GetFocusedAnnotRect()), shift);
    // During a press the test uses the point where it began. A drag started on the handle thus
    // stays a resize even when the pointer has run ahead of the outline.
    m_nHitCode = HitTestFocusRect(pressed ? m_ptPress : point, rect, m_fScale);
    if (m_nHitCode == FocusHit::None)
        return false;

    m_bOverAnnot = true;
    ShowCursorFor(m_nHitCode);
    if (!pressed)
        RepaintPreview(HostPageViewGetWindow(view));
    else if (point != m_ptPress)
        DragFocusedAnnot(m_hPressPageView, m_nHitCode, point);
    return true;
}

// Over a signature the hand is shown. Elsewhere the preview follows a free pointer, and a held
// button draws the placing rectangle. During a signed save, or when a press is noted but the
// button is up, only the arrow appears.
bool CVelmorSignMgr::MoveOverPage(HostPageView view, unsigned flags, POINT point, int shift)
{
    m_bOverAnnot = HitTestSignAnnot(view, point, shift) != nullptr;
    if (m_bOverAnnot) {
        ShowCursorFor(FocusHit::Body);
        RepaintPreview(HostPageViewGetWindow(view));
    } else if (!g_bSignedSaveBusy && !m_bDragging) {
        return UpdatePlacingPreview(view, point);
    } else if (!g_bSignedSaveBusy && (flags & MK_LBUTTON)) {
        DragPlacingRect(view, flags, point);
    } else {
        ShowArrowCursor();
    }
    return true;
}

bool CVelmorSignMgr::OnToolLButtonUp(HostPageView view, POINT point)
{
    // Runs at every return below, after the press point and the drag rectangle have been used.
    const ScopeExit endPress([this] { ResetPress(); });
    if (g_bSignedSaveBusy)
        return true;
    DropStaleFocus(view);
    if (!m_hFocusAnnot || m_nHitCode == FocusHit::None)
        return ReleaseOverPage(view, point);

    if (point == m_ptPress)
        RepaintFocusRects(view, {}, GetFocusedAnnotRect());
    else
        EndFocusedAnnotDrag(view, std::exchange(m_nHitCode, FocusHit::None));
    return true;
}

// A release on a signature selects it. On an empty spot it places one, but only if a press came
// before.
bool CVelmorSignMgr::ReleaseOverPage(HostPageView view, POINT point)
{
    const HostViewAnnot annot = HitTestSignAnnot(view, point, 0);
    if (!annot)
        return !m_bDragging || PlaceSignature(view, point);

    HostUtilEraseDragFeedback();
    SelectSignAnnot(view, annot);
    // Has to agree with the focus the host reports, or DropStaleFocus clears it at the next move.
    m_hFocusAnnot = annot;
    const RECT rect = ToDeviceRect(view, GetFocusedAnnotRect());
    InvalidateDeviceRect(view, PreviewRepaintRect(Inflated(rect, 1), m_fScale));
    return true;
}

bool CVelmorSignMgr::PlaceSignature(HostPageView view, POINT point)
{
    const HostDoc doc = HostPageViewGetDocument(view);
    // Nothing is placed in this case, whatever the user answers.
    if (DocUsesOtherSignature(doc)) {
        OfferToSignFirst(doc);
        return true;
    }
    // After a drag the last point within the page is used instead of the release point. After a
    // plain click m_rcPlaceDrag is still zero, so GetPlacingRect returns an all-zero rectangle,
    // and that is what CreateSignAnnot receives.
    const RECT rect = GetPlacingRect(view, point == m_ptPress ? point : m_ptDrag);
    HostUtilEraseDragFeedback();
    m_hFocusAnnot = CreateSignAnnot(view, rect);
    if (!m_hFocusAnnot)
        return false;
    theApp.ShowApplyAllTooltip();
    ClearPreview(HostPageViewGetWindow(view));
    return true;
}

void CVelmorSignMgr::OnToolPaint(HWND window, HDC dc)
{
    // While the pointer acts on the focused annotation, the preview is neither drawn nor cleared.
    if (m_hFocusAnnot && m_nHitCode != FocusHit::None)
        return;
    // ClearPreview asks for another repaint, but only once: the rectangle is zero afterwards, and
    // the next paint requests nothing.
    if (m_bOverAnnot || m_bPlaceDragging || !m_hPlaceSignObj)
        return ClearPreview(window);
    if (IsEmpty(m_rcPreview))
        return;
    const HostWindowDeviceGuard device(HostWindowDeviceNew(dc));
    HostDeviceDrawBitmap(device.get(), PreviewPicture(Width(m_rcPreview), Height(m_rcPreview)),
                         m_rcPreview.left, m_rcPreview.top, Width(m_rcPreview), Height(m_rcPreview),
                         0);
}

// Stretches the picture once for each size and reuses it, as the preview is painted at every move.
// If stretching fails, the unstretched picture is returned. The caller does not own the result.
HostBitmap CVelmorSignMgr::PreviewPicture(int width, int height)
{
    const HostBitmap picture = HostSignObjGetBitmap(m_hPlaceSignObj.get());
    if (!m_hPreviewPicture || HostBitmapGetWidth(m_hPreviewPicture.get()) != width ||
        HostBitmapGetHeight(m_hPreviewPicture.get()) != height)
        m_hPreviewPicture.reset(HostBitmapStretchTo(picture, width, height, 0, nullptr));
    return m_hPreviewPicture ? m_hPreviewPicture.get() : picture;
}

void CVelmorSignMgr::WithdrawPreview(HostPageView view)
{
    // Without a preview the cursor is left alone too, since it may not be the tool's.
    if (m_rcPreview == RECT{})
        return;
    RestoreCursor();
    ClearPreview(HostPageViewGetWindow(view));
}

void CVelmorSignMgr::RestoreCursor() const
{
    if (m_hSavedCursor)
        SetCursor(m_hSavedCursor);
}

// The host's focus decides. A differing handle is dropped, but the host's own one is not taken
// over.
void CVelmorSignMgr::DropStaleFocus(HostPageView view)
{
    if (HostDocGetFocusAnnot(HostPageViewGetDocument(view)) != m_hFocusAnnot)
        m_hFocusAnnot = nullptr;
}

void CVelmorSignMgr::ResetPress()
{
    m_bDragging = m_bPlaceDragging = false;
    m_ptPress = m_ptDrag = {};
    m_hPressPageView = nullptr;
    // Zero is what GetPlacingRect reads as no drag.
    m_rcPlaceDrag = {};
}
