// The form XObjects that show placed signatures. A form draws one image over its whole box, and
// its /Matrix turns it. Whatever makes a form answers its object number, or 0. [UI thread]

#pragma once

#include "platform/sdk/document.h"
#include "platform/sdk/sign_obj.h"

// The document's shared form of that kind and quarter turn, made from `image` when there is none.
int GetOrCreateSignAppearance(HostDoc doc, int position, HostBitmap image, bool full, int rotation);

int CreateSignAppearanceFromBitmap(HostPdfDoc pdf, HostBitmap image, int rotation);
// For an imported signature, whose page must open with the object's password.
int CreateSignAppearanceFromFile(HostPdfDoc pdf, HostSignObj signature, int rotation);

// The form of one placement alone, which shows the image of the form `source` turned by `degrees`,
// counted counter-clockwise from the image's own upright; any number will do. When `own` is such a
// form already, it is changed and kept, so that turning a placement again adds nothing to the
// document; otherwise a new form is made. `source` itself stays as it is unless it is `own`.
int TurnSignAppearance(HostPdfDoc pdf, int own, int source, int degrees);
bool IsTurnedSignAppearance(HostPdfDoc pdf, int number);

// Gives the image to every form of that kind: the shared ones, and those of turned placements.
// False when there is none, or when one of them could not be changed.
[[nodiscard]] bool UpdateSignAppearances(HostDoc doc, HostBitmap image, bool full);
