// Where the toolkit's data lives, and what the system says about the screen.

#pragma once

#include <string>

#include "platform/toolkit/api.h"

namespace TesselLib {

// The layout and image folders of a section ("VelmorSign", "Globalwnd"), ending in a backslash.
TESSEL_API std::wstring GetUiDirPath(const std::wstring& section);
TESSEL_API std::wstring GetImageDirPath(const std::wstring& section);

// Decides the colours that controls take when they are given none.
enum class SkinMode { Light, HighContrast };

TESSEL_API SkinMode GetGlobalSkinMode();

} // namespace TesselLib
