// Apply All: signs every signature placed in the active document, by the host's own save, once
// the user has seen what in the document could still change. [UI thread]

#pragma once

#include "platform/sdk/ribbon.h"

void ApplyAllExecuteProc(void* record);
int ApplyAllEnableProc(void* record);
