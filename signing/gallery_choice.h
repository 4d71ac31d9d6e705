// The stored signatures as signing reads them from the gallery of the frame that the user works in.
// See plugin/app/signature_list.h for gallery indices and positions. [UI thread]

#pragma once

#include "platform/sdk/document.h"
#include "store/signature_item.h"

#include <optional>

// One cell of the gallery. A dialog or a refill may end the item, so a choice is not kept.
struct GalleryChoice {
    int index;
    SignatureItem* item;

    int Position() const { return index / 2; }
    bool IsFull() const { return index % 2 == 0; }
    // The stored page; null for initials that were never made.
    HostSignObj SignObj() const;
};

std::optional<GalleryChoice> GetSelectedGalleryChoice();
// Nothing for a position outside the list, whatever number it is.
std::optional<GalleryChoice> GetGalleryChoiceAt(int position, bool full);

constexpr SignaturePart PartFor(bool full)
{
    return full ? SignaturePart::Full : SignaturePart::Initials;
}

// The picture that stands for that part, owned by the item; null when there is none.
HostBitmap GetSignaturePicture(const SignatureItem& item, SignaturePart part);

// That cell's picture, cropped. Empty when `doc`, which may be null, holds another signature; the
// user is then asked, a moment later, whether to sign with that one first.
HostBitmapGuard GetSignStyleItemBitmap(HostDoc doc, int position, bool full);
