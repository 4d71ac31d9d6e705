// The one operation of the stored-signature family that needs no signature object. [any thread]

#pragma once

#include "platform/sdk/bitmap.h"

HOST_FAMILY(SignObjBackground, 200);
// Stores a new bitmap, the caller's, in `result`: the picture with its paper made transparent.
// The ink's alpha is multiplied by `opacity`, which may be null.
HOST_OPERATION(SignObjBackground, 100, int, HostSignObjMakeTransparent,
               (HostBitmap picture, HostBitmap* result, int, int, int, const float* opacity));
