// One part of a signature, the full signature or the initials, as the creation dialogs, the store
// and the service exchange it.

#pragma once

#include "plugin/base/create_method.h"
#include "plugin/base/stroke_list.h"

#include <string>

struct SignatureAppearance {
    enum class Kind : int32_t { Initials = 0, Full = 1 };
    static Kind KindOf(bool initials) { return initials ? Kind::Initials : Kind::Full; }

    Kind kind = Kind::Full;
    std::wstring imageBase64{}; // of a PNG file; empty when the part has no picture
    CreateMethod createMethod = CreateMethod::Typed;
    std::wstring fontName{}; // typed only
    std::wstring text{};     // typed only
    COLORREF textColor = 0;  // of the typed text or the drawn ink
    StrokeList strokes{};    // drawn only
};
