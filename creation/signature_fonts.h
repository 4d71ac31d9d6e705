// The fonts offered for a typed signature. [UI thread]

#pragma once

#include "platform/toolkit/appearance.h"

#include <string>
#include <vector>

inline constexpr wchar_t kFallbackFontName[] = L"Helvetica";

// Each record shows its face at the size of a row of the font box.
struct SignatureFontList {
    // The faces that look handwritten; the default face alone when none does.
    std::vector<TesselLib::FontData> recommended;
    std::vector<TesselLib::FontData> all;
    std::wstring defaultFace = kFallbackFontName;
};

// Sorts these faces, keeping their order. A `storedDefault` that is not empty is the default.
SignatureFontList MakeFontList(const std::vector<std::wstring>& faces,
                               const std::wstring& storedDefault);

// The same for the installed faces and the user's default, which it stores when there is none.
SignatureFontList BuildFontList();
