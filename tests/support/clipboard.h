// Puts a picture on the real clipboard, as a program that copies one would: a DIB of 32 bits, top
// row first, without alpha.

#pragma once

#include "platform/editor/graphics/bitmap.h"

#include <string>

namespace test {

// A DIB as the clipboard holds it: header, colour table, pixels, all zero.
std::string MakeDib(int width, int height, int bits, int colors = 0);

void PutPictureOnClipboard(const editor::Bitmap& picture);
void PutTextOnClipboard(const std::wstring& text);

} // namespace test
