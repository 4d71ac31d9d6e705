// How the sign manager makes signature annotations, and takes a default size from one.

#include "plugin/app/app.h"
#include "plugin/base/scope_exit.h"
#include "signing/gallery_choice.h"
#include "signing/ink_conflict.h"
#include "signing/page_view.h"
#include "signing/placing_size.h"
#include "signing/sign_annot.h"
#include "signing/sign_appearance.h"
#include "signing/sign_manager.h"
#include "signing/sign_placement.h"

namespace {

struct PlacementKeys {
    int appearance;
    int rotation;
    bool full;
    int position;
};

bool WritePlacementKeys(HostViewAnnot annot, const PlacementKeys& keys)
{
    const HostPdfDict dict = GetAnnotDict(annot);
    const HostPdfDoc pdf = HostDocGetPdfDoc(HostViewAnnotGetDoc(annot));
    return SetAnnotAppearance(dict, pdf, keys.appearance) &&
           HostPdfDictSetInteger(dict, kAnnotKeyRotate, keys.rotation) &&
           HostPdfDictSetBoolean(dict, kAnnotKeyFullName, keys.full) &&
           HostPdfDictSetInteger(dict, kAnnotKeyIndex, keys.position);
}

} // namespace

HostViewAnnot CVelmorSignMgr::CreateSignAnnot(HostPageView view, const RECT& rect)
{
    const std::optional<GalleryChoice> choice = GetSelectedGalleryChoice();
    if (!view || !choice || !m_hPlaceSignObj)
        return nullptr;
    RepaintPreview(HostPageViewGetWindow(view));

    const HostDoc doc = HostPageViewGetDocument(view);
    const int rotation = GetDisplayedRotation(view);
    const HostFloatRect pageRect =
        rect == RECT{} ? PlacingRectAt(view, m_ptPress) : ToPageRect(view, rect);
    const HostViewAnnot annot =
        HostDocAddAnnot(doc, HostPageViewGetPageIndex(view), kSignAnnotSubtype, pageRect);
    if (!annot)
        return nullptr;
    ScopeExit removeAnnot([&] { HostPageViewDeleteAnnot(view, annot); });

    HostViewAnnotSetFlags(annot, kAnnotFlagPrint);
    const int appearance = GetPlacingAppearance(doc, *choice, rotation);
    if (!WritePlacementKeys(annot, {appearance, rotation, choice->IsFull(), choice->Position()}))
        return nullptr;
    AddPlacedSignEntry(annot, m_hPlaceSignObj.get(), *choice);
    removeAnnot.Dismiss();
    AddCreateSignAnnotUndo(view, annot);
    return annot;
}

int CVelmorSignMgr::GetPlacingAppearance(HostDoc doc, const GalleryChoice& choice,
                                         int rotation) const
{
    const HostSignObj signature = m_hPlaceSignObj.get();
    if (m_bPdfBased && GetSignPlacementSlot(doc, choice.IsFull(), rotation) == kNoAppearance) {
        if (const int number =
                CreateSignAppearanceFromFile(HostDocGetPdfDoc(doc), signature, rotation))
            SetSignPlacementSlot(doc, choice.Position(), choice.IsFull(), number, rotation);
    }
    return GetOrCreateSignAppearance(doc, choice.Position(), HostSignObjGetBitmap(signature),
                                     choice.IsFull(), rotation);
}

HostViewAnnot CVelmorSignMgr::CreateSignAnnotFromData(HostViewPage page, HostFloatRect rect,
                                                      int position, bool full, int rotation)
{
    const HostPageView view = HostViewPageGetPageView(page, 0);
    const HostDoc doc = HostViewPageGetDoc(page);
    if (!view || HasInkSignatureConflict(doc, true))
        return nullptr;
    const HostBitmapGuard image = GetSignStyleItemBitmap(doc, position, full);
    if (!image)
        return nullptr;

    // The rectangle of a turned placement is only the box around it, so it has to stay turned.
    const bool turned = rotation % 90 != 0;
    const int displayed = GetDisplayedRotation(view);
    if (!turned && IsSideways(rotation) != IsSideways(displayed))
        rect = RotateRect90(rect);
    const HostViewAnnot annot = HostViewPageAddAnnot(page, kSignAnnotSubtype, rect);
    if (!annot)
        return nullptr;
    ScopeExit removeAnnot([&] { HostPageViewDeleteAnnot(view, annot); });

    const int appearance = GetOrCreateSignAppearance(doc, position, image.get(), full, displayed);
    if (!WritePlacementKeys(annot, {appearance, displayed, full, position}))
        return nullptr;
    if (turned && !TurnSignAnnot(GetAnnotDict(annot), doc, rotation))
        return nullptr;
    AddSignAnnotEntry(annot, position, full);
    removeAnnot.Dismiss();
    AddCreateSignAnnotUndo(view, annot);
    return annot;
}

SignAnnotSnapshot TakeSignAnnotSnapshot(HostViewAnnot annot)
{
    const HostPdfDict dict = GetAnnotDict(annot);
    const SignAnnotEntry* entry = theApp.m_pSignMgr ? theApp.m_pSignMgr->FindEntry(annot) : nullptr;
    return {
        .rect = GetAnnotPageRect(annot),
        .appearance = GetAnnotAppearance(dict),
        .rotation = HostPdfDictGetInteger(dict, kAnnotKeyRotate),
        .full = entry && entry->m_bFull,
    };
}

void CVelmorSignMgr::SetCurrentSizeAsDefault(HostViewAnnot annot)
{
    const SignAnnotEntry* entry = FindEntry(annot);
    const HostPageView view = entry ? HostViewAnnotGetPageView(annot, 0) : nullptr;
    if (!view || HostPdfDictGetInteger(GetAnnotDict(annot), kAnnotKeyRotate) != 0)
        return;
    // With /Rotate 0 the signature lies along the page's own axes, however the view is turned now.
    const HostFloatRect rect = GetAnnotPageRect(annot);
    ApplyDefaultSize(*entry, {rect.Width(), rect.Height()});
}

void CVelmorSignMgr::ApplyDefaultSize(const SignAnnotEntry& entry, PlacingSize size)
{
    const SignatureItem* item = theApp.m_SignatureList.ItemAtPosition(entry.m_nPosition);
    const HostSignObj stored = item ? PartOf(*item, PartFor(entry.m_bFull)).signObj.get() : nullptr;
    if (!stored)
        return;
    SetPlacingSize(stored, size);
    HostSignObjSetSizeMode(stored, kSignSizeFixed);

    const std::optional<GalleryChoice> choice = GetSelectedGalleryChoice();
    if (m_hPlaceSignObj && GetSignObjGuid(m_hPlaceSignObj.get()) == entry.m_strGuid && choice &&
        choice->IsFull() == entry.m_bFull)
        SetPlacingSize(m_hPlaceSignObj.get(), size);
}
