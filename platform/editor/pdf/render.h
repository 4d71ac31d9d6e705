// Drawing pages and annotations. Damaged content is drawn as far as it can be read. [any thread]

#pragma once

#include "platform/editor/pdf/page.h"

#include <functional>

namespace editor {

class Bitmap;
class Device;

inline constexpr int kUnseenFlags =
    PDF_ANNOT_IS_INVISIBLE | PDF_ANNOT_IS_HIDDEN | PDF_ANNOT_IS_NO_VIEW;

// Chooses among the annotations whose flags let them be seen; it gets the entry of /Annots.
using AnnotationFilter = std::function<bool(pdf_obj* annotation)>;

bool AllAnnotations(pdf_obj* annotation);

enum class Ground { White, Transparent };

// The whole page as it is displayed, stretched over a new bitmap of that size.
Bitmap RenderPage(const PdfPage& page, int width, int height, Ground ground,
                  const AnnotationFilter& annotations);

// Draws over what the bitmap holds. `toPixels` takes page space to the bitmap's pixels (see
// PageGeometry::DisplayMatrix), so it also chooses which part of the page is drawn. False when
// something could not be drawn.
bool DrawPage(const PdfPage& page, Bitmap& target, const HostMatrix& toPixels,
              const AnnotationFilter& annotations);

// What the drawing is for, which decides the optional content that shows. With null, all of it.
inline constexpr const char* kUsageView = "View";

bool DrawContent(const PdfPage& page, Device& target, const HostMatrix& toPixels,
                 const char* usage = kUsageView);
bool DrawAnnotations(const PdfPage& page, Device& target, const HostMatrix& toPixels,
                     const AnnotationFilter& annotations, const char* usage = kUsageView);

// The reference to the stream that shows the annotation at rest; null when it has none.
pdf_obj* NormalAppearance(pdf_obj* annotation);

} // namespace editor
