// The tools of Fill & Sign. A click puts a line of text, today's date, a check or a cross on the
// page, upright as it is seen, as a stamp annotation that Undo takes away again.

#pragma once

#include "platform/editor/view/tools.h"

namespace editor {

void AddFillTools(Tools& tools);

} // namespace editor
