// The annotation manager: what it keeps of loaded signatures, and their geometry.

#include "signing/annot_manager.h"

#include "platform/sdk/arrays.h"
#include "platform/sdk/cursor.h"
#include "platform/sdk/pdf_objects.h"
#include "plugin/app/app.h"
#include "signing/page_view.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"

namespace {

// The annotation's key in the loaded map is erased; so are the maps that it leaves empty.
void ForgetLoaded(CVelmorSignMgr& manager, HostDoc doc, HostViewPage page, HostPdfDict dict)
{
    // A document that has no entry is left alone; looking it up with a subscript would create one.
    const auto docEntry = manager.m_mapLoadedAnnots.find(doc);
    if (docEntry == manager.m_mapLoadedAnnots.end())
        return;
    auto& pages = docEntry->second;
    if (const auto pageEntry = pages.find(page); pageEntry != pages.end()) {
        auto& dicts = pageEntry->second;
        // Searched by dictionary, although the map is keyed by object number; the number is then
        // taken from the entry that was found.
        const auto found =
            std::ranges::find_if(dicts, [dict](const auto& entry) { return entry.second == dict; });
        if (found != dicts.end()) {
            // The notification comes before the erasure because the number is read through the
            // iterator, which erasing makes invalid.
            const HostDWordArrayGuard numbers(HostDWordArrayNew());
            HostDWordArrayAdd(numbers.get(), static_cast<uint32_t>(found->first));
            HostDocNotifyAnnotsRemoved(doc, numbers.get());
            dicts.erase(found);
        }
        if (dicts.empty())
            pages.erase(pageEntry);
    }
    // Stands last because `pages` is a reference into this entry and must not be used once the
    // entry is gone.
    if (pages.empty())
        manager.m_mapLoadedAnnots.erase(docEntry);
}

// Nothing when the annotation has no normal appearance or its form lacks a /BBox; UnrotatedBox
// then works from /Rect alone.
std::optional<HostFloatRect> GetAppearanceBBox(HostViewAnnot annot, HostPdfPage page)
{
    const HostFormXObject form =
        HostAnnotGetAppearanceForm(HostViewAnnotGetAnnot(annot), page, kAppearanceNormal);
    const HostPdfDict dict = form ? HostFormXObjectGetDict(form) : nullptr;
    if (!dict || !HostPdfDictHasKey(dict, "BBox"))
        return std::nullopt;
    return HostPdfDictGetRect(dict, "BBox");
}

} // namespace

// Does nothing for an annotation other than the tracked one, so the removal of a neighbour does
// not disturb a drag in progress.
void CVelmorSignAnnotManager::ForgetTracked(HostViewAnnot annot)
{
    if (!annot || annot != m_hTracked)
        return;
    m_hTracked = nullptr;
    m_rcUnrotated = {};
    m_nRotateDelta = 0;
}

void CVelmorSignAnnotManager::OnAnnotRemoved(HostViewAnnot annot)
{
    // Done ahead of the early return, so that the handle is dropped even when there is no sign
    // manager.
    ForgetTracked(annot);
    CVelmorSignMgr* manager = theApp.m_pSignMgr.get();
    if (!manager || !annot)
        return;
    // ForgetLoaded needs the document, the page and the dictionary; all three are read from the
    // annotation before its entry is removed.
    const HostDoc doc = HostViewAnnotGetDoc(annot);
    const HostViewPage page = HostViewAnnotGetParentPage(annot);
    const HostPdfDict dict = GetAnnotDict(annot);
    manager->RemoveSignAnnotEntry(annot);
    ForgetLoaded(*manager, doc, page, dict);
}

RECT CVelmorSignAnnotManager::GetDeviceBBox(HostPageView view, HostViewAnnot annot) const
{
    if (!view || !annot || !HostViewAnnotGetAnnot(annot))
        return {};
    const HostFloatRect r = GetAnnotPageRect(annot);
    // The corners are put in order first, as a /Rect may name any two opposite ones. The margin
    // goes to the left, the right and the bottom: 100 to 200 across and 50 to 80 up becomes 95 to
    // 205 and 45 to 80.
    HostFloatRect box{std::min(r.left, r.right), std::min(r.bottom, r.top) - 5,
                      std::max(r.left, r.right) + 5, std::max(r.bottom, r.top)};

    // The editor reaches the rotation handle of its own; only an annotation that another handler
    // lends to this one needs it in the box.
    const HostDoc doc = HostDocViewGetDocument(HostPageViewGetDocView(view));
    HostByteStringGuard type;
    HostViewAnnotGetType(annot, type.put());
    if (HostDocGetFocusAnnot(doc) == annot && type.view() != kSignAnnotSubtype) {
        HostFloatRect unrotated{};
        ComputeRotatedCorners(annot, HostPageViewGetPage(view), unrotated);
        float x = 0, y = 0;
        GetRotationHandlePoint(annot, unrotated, x, y);
        // Grows the box to take in the handle. For an upright box of 100 to 200 by 50 to 80 the
        // handle is at (150, 85), so the top becomes 90.
        box = {std::min(r.left, x) - 5, std::min(r.bottom, y) - 5, std::max(r.right, x) + 5,
               std::max(r.top, y) + 5};
    }
    return ToDeviceRect(view, box);
}

bool CVelmorSignAnnotManager::ComputeRotatedCorners(HostViewAnnot annot, HostPdfPage page,
                                                    HostFloatRect& unrotated) const
{
    const HostPdfDict dict = GetAnnotDict(annot);
    if (!dict || !page)
        return false;
    // The stored rectangle is the one around the turned box, so the turn has to be taken out
    // again. With an appearance of 100 by 30 turned by 90 degrees, a /Rect of 30 by 100 gives a
    // box of 100 by 30 about the same centre.
    unrotated = UnrotatedBox(GetAnnotPageRect(annot), GetAppearanceBBox(annot, page),
                             HostPdfDictGetInteger(dict, kAnnotKeyRotate));
    return true;
}

// `x` and `y` are written only when the result is true.
bool CVelmorSignAnnotManager::GetRotationHandlePoint(HostViewAnnot annot,
                                                     const HostFloatRect& unrotated, float& x,
                                                     float& y) const
{
    const HostPdfDict dict = GetAnnotDict(annot);
    const std::optional<HostFloatPoint> handle =
        dict ? RotationHandlePoint(GetAnnotPageRect(annot), unrotated,
                                   HostPdfDictGetInteger(dict, kAnnotKeyRotate))
             : std::nullopt;
    if (!handle)
        return false;
    x = handle->x;
    y = handle->y;
    return true;
}

void CVelmorSignAnnotManager::HitTestCorners(const RECT& device, POINT point)
{
    // The hit is stored because OnLButtonDown, GetHitCode and the resize read it after this call.
    m_nCornerHit = HitTestCornerZones(device, point);
    // Over TopLeft, BottomLeft and TopRight the cursor stays as it is; BottomRight and the area
    // outside the zones go on to choose one.
    if (m_nCornerHit != Corner::None && m_nCornerHit != Corner::BottomRight)
        return;
    const HCURSOR wanted = HostAppGetCursor(
        m_nCornerHit == Corner::BottomRight ? kCursorResizeDiagonal : kCursorNormal);
    if (HostSysGetCursor() != wanted)
        HostSysSetCursor(wanted);
}

void CVelmorSignAnnotManager::RefreshTrackedGeometry(HostPdfPage page)
{
    if (!m_hTracked || !page)
        return;
    // Cleared first, so that a failed computation leaves an empty box and not a stale one. The
    // angle of the drag goes too, which is why EndDrag calls this after ApplyRotation has used it.
    m_rcUnrotated = {};
    m_nRotateDelta = 0;
    ComputeRotatedCorners(m_hTracked, page, m_rcUnrotated);
    GetRotationHandlePoint(m_hTracked, m_rcUnrotated, m_fHandleX, m_fHandleY);
}

void CVelmorSignAnnotManager::TrackSelected(HostViewAnnot annot)
{
    if (!annot)
        return;
    HostDocUpdateAnnotView(HostViewAnnotGetPageView(annot, 0), annot);
    Track(annot);
}

// Expects an annotation; the null check is in TrackSelected.
void CVelmorSignAnnotManager::Track(HostViewAnnot annot)
{
    const HostPageView view = HostViewAnnotGetPageView(annot, 0);
    ComputeRotatedCorners(annot, HostPageViewGetPage(view), m_rcUnrotated);
    GetRotationHandlePoint(annot, m_rcUnrotated, m_fHandleX, m_fHandleY);
    m_hTracked = annot;
}

void CVelmorSignAnnotManager::EndPress(HostPageView view)
{
    // Reads and clears the press in one step: a release without a press from OnLButtonDown
    // repaints nothing.
    if (!std::exchange(m_bPressed, false))
        return;
    InvalidateRect(HostPageViewGetWindow(view), nullptr, FALSE);
}

int CVelmorSignAnnotManager::GetHitCode() const
{
    // The codes follow from the values of Corner: TopLeft gives 3, BottomLeft 4, BottomRight 5 and
    // TopRight 6. Renumbering the enumeration would change what the host receives.
    return m_nCornerHit == Corner::None ? kDragMove : static_cast<int>(m_nCornerHit) + 2;
}
