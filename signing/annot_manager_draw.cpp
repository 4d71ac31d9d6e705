// How placed signatures are drawn and framed, and what the pointer does over them.

#include "platform/sdk/cursor.h"
#include "plugin/app/app.h"
#include "signing/annot_manager.h"
#include "signing/page_view.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"

namespace {

constexpr COLORREF kSelectedFrame = RGB(0, 0, 255);
constexpr COLORREF kFocusedFrame = RGB(20, 146, 230);
// The hover tip shows after the pointer has rested this long.
constexpr int kHoverDelay = 800;

// A move's outline, kept with the annotation from the first feedback of the move.
struct MoveFeedbackRecord {
    HostViewAnnot annot;
    RECT start;
    RECT current;
    RECT outline;
};

// OnMoving hands this to the host beside the record, as its release callback. It gets a bare void
// pointer, so the type named here must be the one created there.
void DeleteMoveFeedbackRecord(void* record)
{
    delete static_cast<MoveFeedbackRecord*>(record);
}

bool IsSignToolTheActiveTool()
{
    return GetActiveToolName() == kSignToolName;
}

// Sizes are for 96 DPI.
void DrawFrame(HDC dc, const RECT& d, COLORREF colour)
{
    // A scale under 1 counts as 1, so the pen is at least a pixel wide. Results are truncated: at
    // 1.5 the pen stays 1 pixel wide, 3 becomes 4 and 4 becomes 6.
    const float scale = std::max(1.0f, theApp.m_fDpiScale);
    const auto scaled = [scale](int pixels) { return static_cast<LONG>(pixels * scale); };
    const LOGBRUSH stroke{BS_SOLID, colour, 0};
    const HPEN pen =
        ExtCreatePen(PS_GEOMETRIC | PS_SOLID, static_cast<DWORD>(scaled(1)), &stroke, 0, nullptr);
    const HBRUSH brush = CreateSolidBrush(colour);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    // The frame is four separate lines because Rectangle would fill its inside with the selected
    // brush and cover the signature.
    MoveToEx(dc, d.left, d.top, nullptr);
    LineTo(dc, d.left, d.bottom);
    LineTo(dc, d.right, d.bottom);
    LineTo(dc, d.right, d.top);
    LineTo(dc, d.left, d.top);
    // The resize handle on the bottom-right corner.
    Rectangle(dc, d.right - scaled(3), d.bottom - scaled(3), d.right + scaled(4),
              d.bottom + scaled(4));
    // GDI does not delete a pen or brush that is still selected into a device context, so the old
    // ones go back first.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

} // namespace

void CVelmorSignAnnotManager::Draw(HostPageView view, HDC dc, HostViewAnnot annot,
                                   HostDevice device, HostMatrix matrix)
{
    // The appearance comes first so that the frame lies on top of it.
    HostViewAnnotDrawAppearance(annot, device, matrix, kAppearanceNormal, 0);
    if (!HostViewAnnotIsSelected(annot))
        return;
    COLORREF colour = kSelectedFrame;
    // Focus outranks plain selection for the colour. Tracking starts here only when nothing is
    // tracked yet, so a repaint does not replace an annotation that is already tracked.
    if (HostDocGetFocusAnnot(HostPageViewGetDocument(view)) == annot) {
        colour = kFocusedFrame;
        if (!m_hTracked)
            Track(annot);
    }
    DrawFrame(dc, ToDeviceRect(view, GetAnnotPageRect(annot)), colour);
}

int CVelmorSignAnnotManager::OnMouseMove(HostPageView view, HostViewAnnot, unsigned, POINT point)
{
    if (IsSignToolTheActiveTool())
        return 0;
    // An annotation tracked in another document, or on another page, has no corners here.
    if (m_hTracked && HostViewAnnotGetPageView(m_hTracked, 0) == view) {
        HitTestCorners(ToDeviceRect(view, GetAnnotPageRect(m_hTracked)), point);
    } else {
        // Clears a corner hit left over from the tracked annotation's own page, which would
        // otherwise still count here.
        m_nCornerHit = Corner::None;
        const HCURSOR normal = HostAppGetCursor(kCursorNormal);
        if (HostSysGetCursor() != normal)
            HostSysSetCursor(normal);
    }
    // Windows can send mouse moves without any movement. Acting on those would hide the tip and
    // restart its delay while the pointer rests.
    if (point != m_ptHover) {
        const HostAnnotHandler handler = theApp.m_hDefaultAnnotHandler.get();
        HostAnnotHandlerStopHoverTimer(handler);
        HostAnnotUiHideTip();
        // GetKeyState is negative while a button is down, so no hover timer starts during a drag.
        if (GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0)
            HostAnnotHandlerStartHoverTimer(handler, kHoverDelay);
        m_ptHover = point;
    }
    return 1;
}

int CVelmorSignAnnotManager::OnMoving(HostPageView view, HostViewAnnot annot, RECT start,
                                      RECT current, int first)
{
    const HostAnnot pdfAnnot = HostViewAnnotGetAnnot(annot);
    if (!pdfAnnot)
        return 1;
    RECT d = ToDeviceRect(view, GetAnnotPageRect(annot));
    if (first)
        HostAnnotSetPrivateData(pdfAnnot, this, new MoveFeedbackRecord{annot, start, {}, start},
                                DeleteMoveFeedbackRecord);
    auto* record = static_cast<MoveFeedbackRecord*>(HostAnnotGetPrivateData(pdfAnnot, this));
    if (!record)
        return 1;
    if (!first) {
        const LONG dx = (record->current.left + record->current.right) / 2 -
                        (record->start.left + record->start.right) / 2;
        const LONG dy = (record->current.top + record->current.bottom) / 2 -
                        (record->start.top + record->start.bottom) / 2;
        OffsetRect(&d, dx, dy);
        AddTrackingOutline(view, d);
    }
    // The previous outline is repainted along with the new place, or its lines would stay behind.
    // On the first call `start` stands in for it.
    InvalidateDeviceRect(view, Inflated(Union(record->outline, d), 5));
    record->current = current;
    record->outline = d;
    return 1;
}
