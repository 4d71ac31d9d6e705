// The optimizer's work on a document in memory: what makes its saved file smaller and leaves what
// it shows alone. [any thread]

#pragma once

#include "platform/editor/pdf/document.h"

namespace editor {

// Gives every page, and every form, pattern and Type 3 font that it draws, resources of its own
// that hold only what its content names, and the default colour spaces; a page's content takes in
// the appearances of its annotations that have no resources of their own. A save then leaves out
// what only the others used. A content that cannot be read keeps all its resources. Then every
// stream that is stored plainly is compressed. Handles to a page's resources lead to its old
// dictionaries afterwards.
void OptimiseDocument(PdfDocument& document);

} // namespace editor
