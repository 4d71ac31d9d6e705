// Dragging a placed signature with the editor's own handles: resizing from a corner, turning it by
// the rotation handle, and moving it, also to another page.

#include "platform/sdk/date_time.h"
#include "platform/sdk/pdf_page.h"
#include "platform/sdk/undo.h"
#include "plugin/app/app.h"
#include "plugin/base/messages.h"
#include "signing/annot_manager.h"
#include "signing/page_view.h"
#include "signing/placing_geometry.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"
#include "signing/sign_placement.h"

#include <cmath>

namespace {

// The annotation's modification date before a change, and the one that it gets.
struct ChangeDates {
    // Both guards are members and so exist before this body runs, although they are declared below
    // it. Build the object before the change is stamped, or `before` would receive the new date.
    explicit ChangeDates(HostViewAnnot annot) { HostViewAnnotGetModDate(annot, before.get()); }

    HostDateTimeGuard before{HostDateTimeNew()};
    HostDateTimeGuard after{HostDateTimeNew()};
};

void StampChange(HostViewAnnot annot, const ChangeDates& dates)
{
    HostViewAnnotSetModDate(annot, dates.after.get());
    // Without a notifier the new date is still set; only the notification is left out.
    if (const HostAnnotNotifier notifier = HostAnnotUiGetNotifier())
        HostAnnotUiNotifyChanged(notifier, annot, 1);
}

bool SetRect(HostViewAnnot annot, const HostFloatRect& rect)
{
    return HostPdfDictSetRect(GetAnnotDict(annot), "Rect", rect);
}

// Compares exactly and looks for a missing width or height. A rectangle whose sides are swapped is
// not empty by this test.
bool IsEmptyPageRect(const HostFloatRect& rect)
{
    return rect.left == rect.right || rect.bottom == rect.top;
}

RECT WithSizeMadePositive(RECT rect)
{
    rect.right = rect.left + std::abs(rect.right - rect.left);
    rect.bottom = rect.top + std::abs(rect.bottom - rect.top);
    return rect;
}

int SlotForUndo(HostDoc doc, bool full, int rotation)
{
    // A document without a placement gives slot 0, so the undo record always gets a number.
    const SignPlacement* placement = FindSignPlacement(doc);
    return placement ? placement->Slot(full, rotation) : 0;
}

// After a move between pages displayed at the rotations `from` and `to`: an upright placement
// stands upright on its new page, and a turned one keeps the angle at which it stood on the screen,
// in the box that the host has moved.
void KeepLookOnPage(HostPdfDict dict, HostDoc doc, HostViewPage page, int from, int to)
{
    // Settled before /Rotate is written, since both steps below depend on how the placement stood
    // before the move.
    const bool turned = IsSignAnnotTurned(dict, HostDocGetPdfDoc(doc));
    // Comes ahead of the early return, so an upright placement gets the page's rotation even when
    // both pages are displayed alike.
    if (!turned)
        HostPdfDictSetInteger(dict, kAnnotKeyRotate, to);
    if (from == to || !HostPdfDictHasKey(dict, kAnnotKeyFullName))
        return;
    // One that cannot be turned keeps its form.
    if (turned)
        (void)TurnSignAnnot(dict, doc,
                            TurnedForPage(HostPdfDictGetInteger(dict, kAnnotKeyRotate), from, to));
    // Runs after the turn and for upright placements too; position and form come from the
    // dictionary, so the move changes neither.
    AlignSignAnnotToPage(dict, page, HostPdfDictGetInteger(dict, kAnnotKeyIndex),
                         HostPdfDictGetBoolean(dict, kAnnotKeyFullName), to);
}

} // namespace

int CVelmorSignAnnotManager::OnLButtonDown(HostPageView view, HostViewAnnot annot, unsigned,
                                           POINT point)
{
    const RECT d = ToDeviceRect(view, GetAnnotPageRect(annot));
    // The first DragResize takes this as its previous rectangle, so it has to start at the box
    // under the pointer.
    m_rcDrag = d;
    m_rcUnrotated = {};
    m_nRotateDelta = 0;
    // The box comes before the handle, whose position is worked out from it.
    ComputeRotatedCorners(annot, HostPageViewGetPage(view), m_rcUnrotated);
    GetRotationHandlePoint(annot, m_rcUnrotated, m_fHandleX, m_fHandleY);
    m_hTracked = annot;
    m_bPressed = true;
    // Sets m_nCornerHit, which the next statement reads; the two cannot change places.
    HitTestCorners(d, point);
    // The corners are fixed at the press and stay so during the drag. A press that yields no pair
    // leaves the former one in place.
    if (const std::optional<CornerPair> corners = CornersOf(d, m_nCornerHit))
        m_corners = *corners;
    return 1;
}

void CVelmorSignAnnotManager::DragResize(HostPageView view, HostViewAnnot annot, POINT current)
{
    // /Rect is not written until the drag ends, so this is still the box from the press, which
    // ResizeFromCorner expects as `start`.
    const RECT d = ToDeviceRect(view, GetAnnotPageRect(annot));
    if (Width(d) == 0 || Height(d) == 0)
        return;
    // Kept before m_rcDrag is overwritten: it is the last accepted rectangle for the resize, and
    // its outline must be repainted as well.
    const RECT previous = m_rcDrag;
    m_rcDrag =
        ResizeFromCorner(m_nCornerHit, m_corners, d, GetPageDeviceRect(view), previous, current);
    AddTrackingOutline(view, m_rcDrag);
    // The union covers the old outline and the new one. When the right edge goes from 200 to 180
    // and the left stays at 100, the area from 95 to 205 is repainted, so nothing remains of the
    // wider outline.
    InvalidateDeviceRect(view, Inflated(Union(previous, m_rcDrag), 5));
}

// Only records the angle and asks for a repaint; the dictionary is not touched until EndDrag calls
// ApplyRotation.
void CVelmorSignAnnotManager::DragRotate(HostPageView view, HostViewAnnot, POINT current)
{
    POINT handle{};
    const HostFloatPoint handlePoint{m_fHandleX, m_fHandleY};
    // The handle is kept in page space and converted at each move. It stays where it was at the
    // press, so the angle below is the whole turn since then and not a step from the last move.
    HostPageViewPageToDevicePoint(view, &handlePoint, &handle);
    const RECT u = ToDeviceRect(view, m_rcUnrotated);
    const POINT center{(u.left + u.right) / 2, (u.top + u.bottom) / 2};
    // A negative key state means that Shift is down. With the centre at (100, 100) and the handle
    // at (100, 40), a pointer at (160, 100) gives -90. With Shift held, 37 becomes 30 and -37
    // becomes -30.
    m_nRotateDelta = RotationDelta(center, handle, current, GetKeyState(VK_SHIFT) < 0);

    // Whatever angle it takes, the annotation and its handle stay within this circle.
    const double reach = std::max(std::hypot(handle.x - center.x, handle.y - center.y),
                                  std::hypot(u.right - center.x, u.bottom - center.y));
    // Rounded up so that the circle is not too small. With the centre at (100, 100), the handle at
    // (100, 40) and the corner at (180, 130), the distances are 60 and about 85.4; the radius is
    // 86 + 5 = 91, and the repainted square runs from 9 to 191.
    const LONG radius = static_cast<LONG>(std::ceil(reach)) + 5;
    const RECT circle{center.x - radius, center.y - radius, center.x + radius, center.y + radius};
    InvalidateRect(HostPageViewGetWindow(view), &circle, FALSE);
}

void CVelmorSignAnnotManager::EndDrag(HostPageView view, HostViewAnnot annot, int kind, POINT end)
{
    // The rectangle, its device form and the date are taken before anything changes; the repaint
    // and the host's notification need the old state.
    const HostFloatRect rectBefore = GetAnnotPageRect(annot);
    const RECT d = ToDeviceRect(view, rectBefore);
    const ChangeDates dates(annot);

    // Any other kind ends as a resize from the corner in m_nCornerHit.
    if (kind == kDragRotate) {
        ApplyRotation(view, annot);
    } else {
        const RECT page = GetPageDeviceRect(view);
        m_rcDrag =
            ResizeFromCorner(m_nCornerHit, m_corners, d, page, m_rcDrag, ClampedInto(page, end));
        // A result without width or height is not written, so the annotation keeps the /Rect it
        // had.
        if (const HostFloatRect q = ToPageRect(view, m_rcDrag); !IsEmptyPageRect(q))
            SetRect(annot, q);
        HostViewAnnotUpdate(annot);
    }
    StampChange(annot, dates);

    // Read back from the annotation and not taken from the drag, so a refused or empty change is
    // reported with the rectangle that really holds.
    const HostFloatRect rectAfter = GetAnnotPageRect(annot);
    const RECT nd = ToDeviceRect(view, rectAfter);
    InvalidatePageRect(view, ToPageRect(view, Inflated(Union(d, nd), 5)));
    const HostDoc doc = HostPageViewGetDocument(view);
    HostDocSetModified(doc);
    HostAnnotUiEndChange();
    // Has to follow ApplyRotation, as it resets the angle of the drag to 0 and works out box and
    // handle from the new /Rect and /Rotate.
    RefreshTrackedGeometry(HostPageViewGetPage(view));
    HostAppNotifyAnnotModified(doc, view, annot, dates.before.get(), dates.after.get(), rectBefore,
                               rectAfter);
}

void CVelmorSignAnnotManager::ApplyRotation(HostPageView view, HostViewAnnot annot)
{
    HostViewAnnotUpdate(annot);
    const HostPdfDict dict = GetAnnotDict(annot);
    const HostPdfPage page = HostPageViewGetPage(view);
    // A press on the handle that ends at no angle changes nothing, and neither does a placement
    // without a normal appearance.
    if (!dict || m_nRotateDelta == 0 ||
        !HostAnnotGetAppearanceForm(HostViewAnnotGetAnnot(annot), page, kAppearanceNormal))
        return;
    HostFloatRect unrotated{};
    // Computed while /Rotate still holds the old angle, the one that matches the present /Rect;
    // after TurnSignAnnot the two would no longer belong together.
    if (!ComputeRotatedCorners(annot, page, unrotated))
        return;
    const HostFloatRect rect = GetAnnotPageRect(annot);
    // The drag's angle is added to the stored one: 30 with a drag of 15 gives 45.
    const int rotation = AddDegrees(HostPdfDictGetInteger(dict, kAnnotKeyRotate), m_nRotateDelta);

    // The placement turns in a form of its own over the shared image, so that the others stay
    // upright.
    if (!TurnSignAnnot(dict, HostPageViewGetDocument(view), rotation))
        return;
    // Starts from the unturned box, not from the old /Rect, so repeated turns do not enlarge the
    // placement. A box of 100 by 40 has a /Rect of about 99 by 99 at 45 degrees; turned on to 90
    // it gets 40 by 100 about the same centre.
    SetRect(annot, TurnedBounds(unrotated, CenterOf(rect), static_cast<float>(rotation)));
    // The form has changed, so what was cached from the old one must not be drawn again.
    HostAnnotClearCachedAppearance(HostViewAnnotGetAnnot(annot));
}

void CVelmorSignAnnotManager::SetRectFromDevice(HostPageView view, HostViewAnnot annot, RECT start,
                                                RECT end)
{
    CVelmorSignMgr* manager = theApp.m_pSignMgr.get();
    // Read before /Rect is written; afterwards the same call gives the new frame, and
    // RepaintFocusRects needs both.
    const HostFloatRect oldFocus = manager ? manager->GetFocusedAnnotRect() : HostFloatRect{};
    const HostFloatRect rectBefore = GetAnnotPageRect(annot);
    const ChangeDates dates(annot);

    const HostFloatRect q = ToPageRect(view, end);
    if (!IsEmptyPageRect(q))
        SetRect(annot, q);
    HostViewAnnotUpdate(annot);
    StampChange(annot, dates);
    // Box and handle derive from /Rect, so they are recomputed once it has been written.
    RefreshTrackedGeometry(HostPageViewGetPage(view));
    if (manager)
        manager->RepaintFocusRects(view, oldFocus, manager->GetFocusedAnnotRect());

    HostDocUpdateAnnotView(view, annot);
    InvalidatePageRect(view, ToPageRect(view, Union(start, end)));
    const HostDoc doc = HostPageViewGetDocument(view);
    HostDocSetModified(doc);
    HostAnnotUiEndChange();
    HostAppNotifyAnnotModified(doc, view, annot, dates.before.get(), dates.after.get(), rectBefore,
                               q);
}

void CVelmorSignAnnotManager::OnMoved(HostPageView view, HostViewAnnot annot, HostFloatRect rect)
{
    // Taken before the move: it is the old place with its margins, which has to be repainted
    // together with the new one.
    const RECT box = GetDeviceBBox(view, annot);
    const HostFloatRect rectBefore = GetAnnotPageRect(annot);
    const ChangeDates dates(annot);

    // `rect` is already in page units, unlike the device rectangles that SetRectFromDevice
    // receives.
    SetRect(annot, rect);
    HostViewAnnotUpdate(annot);
    StampChange(annot, dates);
    RefreshTrackedGeometry(HostPageViewGetPage(view));
    HostDocUpdateAnnotView(view, annot);

    InvalidatePageRect(view, ToPageRect(view, Union(box, ToDeviceRect(view, rect))));
    const HostDoc doc = HostPageViewGetDocument(view);
    HostDocSetModified(doc);
    HostAnnotUiEndChange();
    HostAppNotifyAnnotModified(doc, view, annot, dates.before.get(), dates.after.get(), rectBefore,
                               rect);
}

void CVelmorSignAnnotManager::MoveToPage(HostPageView from, HostPageView to, HostViewAnnot annot,
                                         RECT fromRect, RECT toRect, int reserved)
{
    CVelmorSignMgr* manager = theApp.m_pSignMgr.get();
    if (!manager)
        return;
    const HostViewPage pageFrom = HostPageViewGetViewPage(from);
    const HostViewPage pageTo = HostPageViewGetViewPage(to);
    const HostDoc doc = HostPageViewGetDocument(from);
    const HostPdfDict dict = GetAnnotDict(annot);
    HostByteStringGuard subtype;
    HostViewAnnotGetSubtype(annot, subtype.put());
    const bool signature = subtype.view() == kSignAnnotSubtype;

    if (signature) {
        // Leaves before anything has been altered when no loaded signature is known for the
        // document.
        const auto docEntry = manager->m_mapLoadedAnnots.find(doc);
        if (docEntry == manager->m_mapLoadedAnnots.end())
            return;
        auto& pages = docEntry->second;
        if (const auto pageEntry = pages.find(pageFrom); pageEntry != pages.end()) {
            // Matched by dictionary, as in ForgetLoaded, but without telling the host of a
            // removal, because the annotation lives on under another page.
            std::erase_if(pageEntry->second,
                          [dict](const auto& entry) { return entry.second == dict; });
            // Only the page's map is dropped. The document's map may stay empty for the moment, as
            // the target page is entered in it further down.
            if (pageEntry->second.empty())
                pages.erase(pageEntry);
        }
    }

    // Both pages are shown in one view, so what differs is their own rotation; the view's is
    // counted too, as the annotation's /Rotate holds the rotation in which it is displayed.
    const int rotationFrom = GetDisplayedRotation(from);
    const int rotationTo = GetDisplayedRotation(to);
    const HostFloatRect rectBefore = GetAnnotPageRect(annot);
    const ChangeDates dates(annot);
    // `toRect` is in the target view's pixels, so it is converted with `to`; the old rectangle
    // belongs to the source page.
    const HostFloatRect rectAfter = ToPageRect(to, toRect);
    SetRect(annot, rectAfter);
    // Called after the new /Rect is set, since the placement is fitted into the box in its moved
    // position.
    KeepLookOnPage(dict, doc, pageTo, rotationFrom, rotationTo);
    const bool full = HostPdfDictGetBoolean(dict, kAnnotKeyFullName);
    // The undo record names the appearance for both sides of the move. Between pages displayed at
    // 0 and 90 degrees, these are the slots for 90 after and 0 before.
    const int appearanceTo = SlotForUndo(doc, full, rotationTo);
    const int appearanceFrom = SlotForUndo(doc, full, rotationFrom);

    HostViewAnnotUpdate(annot);
    StampChange(annot, dates);
    HostAnnotHandlerMoveToPage(theApp.m_hDefaultAnnotHandler.get(), from, to, annot, fromRect,
                               toRect, reserved);
    HostDocUpdateAnnotView(to, annot);
    // Covers the place that was left on the source page; the target page is brought up to date by
    // the call above.
    InvalidatePageRect(from, ToPageRect(from, Inflated(WithSizeMadePositive(fromRect), 5)));
    HostAnnotUiEndChange();

    if (signature) {
        // Creates the target page's map when it is missing. The object number is the same as
        // before the move, so the signature keeps its key.
        auto& dicts = manager->m_mapLoadedAnnots[HostPageViewGetDocument(to)][pageTo];
        dicts.try_emplace(HostPdfObjGetObjNum(dict), dict);
    }

    const std::wstring title = FormatTranslatedText(L"IDS_STR_UNDOMOVE", L"IDS_STAMP_SUBJECT");
    HostUndoRecord record;
    record.kind = HostUndoRecord::kMovedToPage;
    // Points into `title`, as the dates point into `dates`; these locals must live until
    // HostUtilAddUndoItem has been called.
    record.title = title.c_str();
    record.rectBefore = rectBefore;
    record.rectAfter = rectAfter;
    record.dateBefore = dates.before.get();
    record.dateAfter = dates.after.get();
    record.targetPage = pageTo;
    record.annotDict = dict;
    record.appearanceAfter = static_cast<uint32_t>(appearanceTo);
    record.appearanceBefore = static_cast<uint32_t>(appearanceFrom);
    // The undo item is filed under the source page, while the record itself names the target page.
    HostUtilAddUndoItem(pageFrom, annot, &record);
    // Uses the target page, because the annotation's appearance is now looked up there.
    RefreshTrackedGeometry(HostPageViewGetPage(to));
}
