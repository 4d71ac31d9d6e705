// The mark on the gallery's picture of the account's default signature.

#pragma once

#include "platform/sdk/bitmap.h"

// A copy of the picture with a cloud in its top-right corner.
HostBitmapGuard AddCloudBadgeToBitmap(HostBitmap source);
