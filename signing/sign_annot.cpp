/*
 * Reads and edits the dictionaries of placed signatures, and finds, selects and records their
 * annotations for the host. Upright placements of one kind and rotation share a form, whose number
 * is kept in a placement slot, while a turned placement shows a form of its own. Aligning and
 * turning both pick or create the form first and then point /AP /N at it. /FullName also marks an
 * annotation as finished, because the walks over a document's placements pass over those without
 * it.
 */
#include "signing/sign_annot.h"

#include "platform/sdk/undo.h"
#include "plugin/base/messages.h"
#include "plugin/base/pdf_dicts.h"
#include "signing/gallery_choice.h"
#include "signing/page_view.h"
#include "signing/placing_geometry.h"
#include "signing/sign_appearance.h"
#include "signing/sign_placement.h"

namespace {

bool IsFullSignature(HostPdfDict dict)
{
    return HostPdfDictGetBoolean(dict, kAnnotKeyFullName);
}

// Without the annotations that are still being made.
std::vector<HostPdfDict> GetPlacementDicts(HostDoc doc)
{
    std::vector<HostPdfDict> dicts;
    for (int i = 0, count = HostDocCountAnnots(doc); i < count; ++i) {
        const HostViewAnnot annot = HostDocGetAnnot(doc, i);
        // AlignSignAnnotToPage writes this key, so a new annotation joins the list only from then
        // on.
        if (IsSignAnnot(annot) && HostPdfDictHasKey(GetAnnotDict(annot), kAnnotKeyFullName))
            dicts.push_back(GetAnnotDict(annot));
    }
    return dicts;
}

void PointPlacementsAtSharedAppearances(HostDoc doc)
{
    const HostPdfDoc pdf = HostDocGetPdfDoc(doc);
    for (const HostPdfDict dict : GetPlacementDicts(doc)) {
        const int rotation = NormalizeRotation(HostPdfDictGetInteger(dict, kAnnotKeyRotate));
        const int shared = GetSignPlacementSlot(doc, IsFullSignature(dict), rotation);
        const int shown = GetAnnotAppearance(dict);
        // A placement is left alone when its slot is empty, when it shows no form, when it shows
        // the shared one already, or when it is turned and needs its own form.
        if (shared != kNoAppearance && shown != 0 && shown != shared &&
            !IsSignAnnotTurned(dict, pdf))
            SetAnnotAppearance(dict, pdf, shared);
    }
}

// The turned form that the placement shows, when no other placement shows it too; else 0.
int GetOwnTurnedForm(HostDoc doc, HostPdfDict dict)
{
    const int shown = GetAnnotAppearance(dict);
    if (!IsTurnedSignAppearance(HostDocGetPdfDoc(doc), shown))
        return 0;
    for (const HostPdfDict other : GetPlacementDicts(doc)) {
        // Two placements can show the same turned form. Turning it in place would turn both, so 0
        // is returned and TurnSignAppearance makes a new form.
        if (other != dict && GetAnnotAppearance(other) == shown)
            return 0;
    }
    return shown;
}

int GetAppearanceForAlignment(HostDoc doc, int position, bool full, int rotation)
{
    // The slot is asked first, so the picture is rendered only when no shared form exists for this
    // rotation.
    if (const int shared = GetSignPlacementSlot(doc, full, rotation); shared != kNoAppearance)
        return shared;
    const HostBitmapGuard image = GetSignStyleItemBitmap(doc, position, full);
    return image ? GetOrCreateSignAppearance(doc, position, image.get(), full, rotation) : 0;
}

} // namespace

HostPdfDict GetAnnotDict(HostViewAnnot annot)
{
    const HostAnnot pdfAnnot = annot ? HostViewAnnotGetAnnot(annot) : nullptr;
    return pdfAnnot ? HostAnnotGetDict(pdfAnnot) : nullptr;
}

HostFloatRect GetAnnotPageRect(HostViewAnnot annot)
{
    const HostAnnot pdfAnnot = annot ? HostViewAnnotGetAnnot(annot) : nullptr;
    return pdfAnnot ? HostAnnotGetRect(pdfAnnot) : HostFloatRect{};
}

bool IsSignAnnot(HostViewAnnot annot)
{
    // This also covers a null annotation, so the subtype below is read from one that exists.
    if (!GetAnnotDict(annot))
        return false;
    HostByteStringGuard subtype;
    HostAnnotGetSubtype(HostViewAnnotGetAnnot(annot), subtype.put());
    return subtype.view() == kSignAnnotSubtype;
}

int GetAnnotAppearance(HostPdfDict dict)
{
    return HostPdfObjGetObjNum(HostPdfDictGetStream(HostPdfDictGetDict(dict, "AP"), "N"));
}

bool SetAnnotAppearance(HostPdfDict dict, HostPdfDoc pdf, int number)
{
    // Refusing 0 lets callers pass on the result of a failed form creation: the reference that is
    // there stays.
    const HostPdfDict appearances = number > 0 ? GetOrCreatePdfDict(dict, "AP") : nullptr;
    return appearances && HostPdfDictSetReference(appearances, "N", pdf, number);
}

std::vector<int> GetShownAppearances(HostDoc doc, bool full)
{
    std::vector<int> numbers;
    for (const HostPdfDict dict : GetPlacementDicts(doc)) {
        if (IsFullSignature(dict) == full)
            numbers.push_back(GetAnnotAppearance(dict));
    }
    return numbers;
}

bool IsSignAnnotTurned(HostPdfDict dict, HostPdfDoc pdf)
{
    // Either sign is enough. At 30 degrees the remainder is 30, so the angle tells; at exactly 90
    // the remainder is 0, and only the mark on the form shows that the user turned it.
    return HostPdfDictGetInteger(dict, kAnnotKeyRotate) % 90 != 0 ||
           IsTurnedSignAppearance(pdf, GetAnnotAppearance(dict));
}

bool TurnSignAnnot(HostPdfDict dict, HostDoc doc, int degrees)
{
    const HostPdfDoc pdf = HostDocGetPdfDoc(doc);
    const int shown = GetAnnotAppearance(dict);
    const int turned = TurnSignAppearance(pdf, GetOwnTurnedForm(doc, dict), shown, degrees);
    // When the form was turned in place its number is unchanged and the reference is already
    // right. /Rotate comes last, so it is not written when the form could not be turned or set.
    return turned != 0 && (turned == shown || SetAnnotAppearance(dict, pdf, turned)) &&
           HostPdfDictSetInteger(dict, kAnnotKeyRotate, degrees);
}

void AlignSignAnnotToPage(HostPdfDict dict, HostViewPage page, int position, bool full,
                          int previousRotation)
{
    const HostPageView view = page ? HostViewPageGetPageView(page, 0) : nullptr;
    // An annotation that shows no form yet is not touched.
    if (!view || GetAnnotAppearance(dict) == 0)
        return;
    const HostDoc doc = HostDocFromPage(page);
    const HostPdfDoc pdf = HostDocGetPdfDoc(doc);
    const int rotation = GetDisplayedRotation(view);
    const int shared = GetAppearanceForAlignment(doc, position, full, rotation);
    if (shared == 0)
        return;

    // Written before the call at the end of this function, which sees only annotations that have
    // this key.
    HostPdfDictSetBoolean(dict, kAnnotKeyFullName, full);
    if (IsSignAnnotTurned(dict, pdf)) {
        const int degrees = HostPdfDictGetInteger(dict, kAnnotKeyRotate);
        const int own = GetOwnTurnedForm(doc, dict);
        // The picture comes from the shared form and the angle from /Rotate, so the placement gets
        // the stored signature without losing its turn. If that fails, the result is 0 and the old
        // form stays.
        SetAnnotAppearance(dict, pdf, TurnSignAppearance(pdf, own, shared, degrees));
    } else {
        SetAnnotAppearance(dict, pdf, shared);
        HostPdfDictSetInteger(dict, kAnnotKeyRotate, rotation);
        // The rectangle is turned only when the page changes between upright and sideways: from 0
        // to 90 it is, from 0 to 180 or from 90 to 270 it is not, as the proportions still fit.
        if (IsSideways(previousRotation) != IsSideways(rotation))
            HostPdfDictSetRect(dict, "Rect", RotateRect90(HostPdfDictGetRect(dict, "Rect")));
    }
    // The shared form may have just been created, so the document's other upright placements are
    // brought to the forms in their slots as well.
    PointPlacementsAtSharedAppearances(doc);
}

HostViewAnnot HitTestSignAnnot(HostPageView view, POINT point, int shift)
{
    for (int i = 0, count = HostPageViewCountAnnots(view); i < count; ++i) {
        const HostViewAnnot annot = HostPageViewGetAnnot(view, i);
        // The comparison is made in device coordinates: the page rectangle is converted first, and
        // then shifted.
        if (IsSignAnnot(annot) &&
            Contains(ShiftedForHover(ToDeviceRect(view, GetAnnotPageRect(annot)), shift), point))
            return annot;
    }
    return nullptr;
}

void SelectSignAnnot(HostPageView view, HostViewAnnot annot)
{
    const HostDoc doc = HostPageViewGetDocument(view);
    // Adding does not replace what is selected, so the old selection has to go first.
    HostDocClearSelection(doc);
    HostDocAddToSelection(doc, annot);
    HostDocSetFocusAnnot(doc, annot, 0);
}

void AddCreateSignAnnotUndo(HostPageView view, HostViewAnnot annot)
{
    SelectSignAnnot(view, annot);

    SYSTEMTIME localTime;
    GetLocalTime(&localTime);
    const HostDateTimeGuard now(HostDateTimeFromSystemTime(&localTime));
    const std::wstring title = FormatTranslatedText(L"IDS_STR_UNDOCREATE", L"IDS_STAMP_SUBJECT");
    HostUndoRecord record;
    // The record holds only pointers and handles, so `title` and `now` must live until the undo
    // item has been added.
    record.kind = HostUndoRecord::kCreated;
    record.title = title.c_str();
    // A creation is a single moment, so both dates are the same.
    record.dateBefore = record.dateAfter = now.get();

    const HostDoc doc = HostPageViewGetDocument(view);
    HostUtilAddUndoItem(HostDocGetPage(doc, HostPageViewGetPageIndex(view)), annot, &record);
    HostDocSetModified(doc);
}
