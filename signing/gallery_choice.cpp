/*
 * Turns a selection or a list position into a gallery cell, and a cell into its cropped picture.
 * Both lookups end in ChoiceAt, which yields nothing for a cell without item data. The bitmap
 * request also checks the document's first placed signature, so that a document is not offered a
 * second one.
 */
#include "signing/gallery_choice.h"

#include "plugin/app/app.h"
#include "plugin/app/app_messages.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/sign_gallery.h"
#include "signing/sign_manager.h"

namespace {

std::optional<GalleryChoice> ChoiceAt(HostGallery gallery, const char* group, int index)
{
    auto* item = static_cast<SignatureItem*>(HostGalleryGetItemData(gallery, group, index));
    if (!item)
        return std::nullopt;
    return GalleryChoice{index, item};
}

bool DocAdmitsPosition(HostDoc doc, int position)
{
    const SignAnnotEntry* placed =
        doc && theApp.m_pSignMgr ? theApp.m_pSignMgr->FirstEntryOf(doc) : nullptr;
    // A null document, a missing manager or a document without placements admits any position.
    if (!placed || placed->m_nPosition == position)
        return true;
    if (theApp.m_SignatureList.ItemAtPosition(placed->m_nPosition))
        PostToMessageWindow(kMsgAskSwitchDefaultSign);
    return false;
}

} // namespace

HostSignObj GalleryChoice::SignObj() const
{
    return PartOf(*item, PartFor(IsFull())).signObj.get();
}

std::optional<GalleryChoice> GetSelectedGalleryChoice()
{
    const HostGallery gallery = GetSignStyleGallery();
    if (!gallery)
        return std::nullopt;
    HostByteStringGuard group;
    int index = kGalleryNoSelection;
    HostGalleryGetSelection(gallery, group.put(), &index);
    return index < 0 ? std::nullopt : ChoiceAt(gallery, group.str().c_str(), index);
}

std::optional<GalleryChoice> GetGalleryChoiceAt(int position, bool full)
{
    const HostGallery gallery = GetSignStyleGallery();
    if (!gallery || !theApp.m_SignatureList.ItemAtPosition(position))
        return std::nullopt;
    // Each position owns two cells, the full signature first: position 3 has index 6 for full and
    // 7 for initials.
    return ChoiceAt(gallery, kSignatureGroup, 2 * position + (full ? 0 : 1));
}

HostBitmapGuard GetSignStyleItemBitmap(HostDoc doc, int position, bool full)
{
    const std::optional<GalleryChoice> choice = GetGalleryChoiceAt(position, full);
    if (!choice || !DocAdmitsPosition(doc, position))
        return {};
    return CropBitmapToContent(GetSignaturePicture(*choice->item, PartFor(full)));
}
