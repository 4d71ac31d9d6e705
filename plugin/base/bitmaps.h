// Signature pictures on their way between dialogs, files, the service and pages. [any thread]
//
// No function changes or releases the bitmap it is given, and every bitmap that comes back is a
// new one. A failure is an empty result; nothing is shown or logged. Transparency is kept.

#pragma once

#include "platform/sdk/bitmap.h"

#include <string>
#include <string_view>

// Transparent white, with an alpha channel.
HostBitmapGuard CreateTransparentBitmap(int width, int height);

// PNG, JPEG, BMP, GIF or TIFF.
HostBitmapGuard DecodeImageBuffer(std::string_view bytes);
HostBitmapGuard LoadImageFileAsBitmap(const std::wstring& path);

// The picture without its white or transparent margins; all of it when it is blank. Empty for a
// source without pixels.
HostBitmapGuard CropBitmapToContent(HostBitmap source);

// Exactly `width` by `height`: the picture in its own proportions, centred between margins that
// are white with `opaque` and transparent without.
HostBitmapGuard FitBitmapToSize(HostBitmap source, int width, int height, bool opaque);

// The same colours, with the paper made transparent.
HostBitmapGuard CreateTransparentBitmapCopy(HostBitmap source);

std::string BitmapToPng(HostBitmap bitmap);
std::wstring BitmapToPngBase64(HostBitmap bitmap);

// Writes a PNG file. One that could not be written whole is removed.
[[nodiscard]] bool WriteImageFile(const std::wstring& path, HostBitmap bitmap);

// A Base64 image cropped to its content, as Base64 PNG; the text itself when that fails.
std::wstring NormalizeSignatureImage(const std::wstring& base64Image);
