// Annotations on the Windows clipboard, as the XML that their handlers write and read. [UI thread]

#pragma once

#include "platform/editor/annotations/annotation.h"

namespace editor {

inline constexpr wchar_t kAnnotationClipboardFormat[] = L"Velmor Annotation XML";

// False when it did not reach the clipboard.
bool CopyToClipboard(const Annotation& annotation);
bool ClipboardHoldsAnnotation();
// Centred on the point, as far as the page allows.
void PasteFromClipboard(PageView& page, POINT point);

} // namespace editor
