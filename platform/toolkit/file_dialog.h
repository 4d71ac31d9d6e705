// The system's dialogs for choosing a file.

#pragma once

#include <windows.h>

#include <string>

#include "platform/toolkit/api.h"

namespace TesselLib {

enum class FileDialogType { Open = 0, Save = 1 };

// Returns the chosen path, or an empty text when the user cancels. `title` and `initialPath`
// may be empty. `filter` reads "PDF files (*.pdf)|*.pdf|Pictures|*.png;*.jpg||".
// Saving asks before it replaces a file, and adds the filter's extension to a name without one.
TESSEL_API std::wstring FileDialog(HWND parent, FileDialogType type, const std::wstring& title,
                                   const std::wstring& initialPath, const std::wstring& filter);

} // namespace TesselLib
