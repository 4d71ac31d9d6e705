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

// A form for one placement alone, over the image of the form `source`, which stays as it is.
// `degrees` count counter-clockwise from the image's own upright, and may be any number.
int CreateTurnedSignAppearance(HostPdfDoc pdf, int source, int degrees);
bool IsTurnedSignAppearance(HostPdfDoc pdf, int number);

// Gives the image to every form of that kind: the shared ones, and those of turned placements.
// False when there is none, or when one of them could not be changed.
[[nodiscard]] bool UpdateSignAppearances(HostDoc doc, HostBitmap image, bool full);
