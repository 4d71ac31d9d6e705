// Work on whole PDF documents that several flows share. A failure is a result; nothing is shown
// or logged. [any thread, but for what takes a HostDoc]

#pragma once

#include "platform/sdk/bitmap.h"
#include "platform/sdk/document.h"
#include "platform/sdk/pdf_document.h"

#include <string>

// Whether the document has layers.
bool DocHasOptionalContent(HostDoc doc);

// The page's art box, or all of the page when it has none, with its annotations, on transparent
// white. It has a pixel to a point, or more for a small box, and is enlarged in its proportions to
// cover a positive `width` and `height`; no side exceeds 2400 pixels. Empty when there is no such
// page, or it has no area, or its content cannot be drawn.
HostBitmapGuard RenderPdfPageToBitmap(HostPdfDoc doc, int pageIndex, int width = 0, int height = 0);

// Gives a new document its information entries and an empty page tree.
[[nodiscard]] bool InitNewPdfDoc(HostPdfDoc doc);
