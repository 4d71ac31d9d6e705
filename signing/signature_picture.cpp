/*
 * Returns the display object's picture unless there is none or the signature was pasted; then the
 * signing object's, or null.
 */
#include "signing/gallery_choice.h"

HostBitmap GetSignaturePicture(const SignatureItem& item, SignaturePart part)
{
    const auto members = PartOf(item, part);
    const bool showsDisplayObject =
        members.imageObj && item.m_nCreateMethod != CreateMethod::Pasted;
    const HostSignObjGuard& source = showsDisplayObject ? members.imageObj : members.signObj;
    return source ? HostSignObjGetBitmap(source.get()) : nullptr;
}
