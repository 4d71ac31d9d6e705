// A page's /Annots. Pages may share one list, so a change gives the page a copy of its own.
// Annotations are passed as their references. [any thread]

#pragma once

#include "platform/editor/pdf/page.h"

#include <limits>

namespace editor {

inline constexpr int kOnTop = std::numeric_limits<int>::max();

std::vector<PdfObjRef> ListedAnnotations(const PdfPage& page);
// -1 when the page does not list that object.
int PlaceInList(const PdfPage& page, int objectNumber);

void AddToList(const PdfPage& page, pdf_obj* annotation, int place = kOnTop);
// However often it is listed. Returns the place that it had, or -1.
int RemoveFromList(const PdfPage& page, int objectNumber);

} // namespace editor
