// What the keys and the context menu do with annotations. [UI thread]

#pragma once

#include "platform/editor/view/document_view.h"

namespace editor {

// Delete; Ctrl with C, X or V; and the arrows, which move the focused annotation. False for a key
// that means nothing now.
bool RunAnnotationKey(DocumentView& view, UINT virtualKey);

// For the annotation at that point, or else for the page; without a point, for the focused one.
void ShowAnnotationMenu(DocumentView& view, std::optional<POINT> point);

} // namespace editor
