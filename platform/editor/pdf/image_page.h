// Pictures as pages. [any thread]

#pragma once

#include "platform/editor/graphics/bitmap.h"
#include "platform/editor/pdf/document.h"

namespace editor {

// The page has one point to a pixel, so that it renders as the picture it was made from; less
// when it would be larger than PDF allows. Throws on failure.
void InsertImagePage(PdfDocument& document, int index, const Bitmap& picture);

} // namespace editor
