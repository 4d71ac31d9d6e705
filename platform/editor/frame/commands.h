// The editor's own ribbon categories and keyboard shortcuts. [UI thread]

#pragma once

#include "platform/editor/frame/frame.h"

namespace editor {

void AddEditorCommands(Frame& frame);

// A plug-in serves Home's two signature buttons only in the frames that it finds at its start, so
// a later frame takes their commands from an earlier one.
void CopySignatureCommands(Ribbon& from, Ribbon& to);

// Runs the command, if any, of this key with the modifiers that are down.
void RunShortcut(Frame& frame, UINT virtualKey);

} // namespace editor
