// How a signature was made. The values cross to the host and to other plug-ins as they are.

#pragma once

#include <cstdint>

enum class CreateMethod : int32_t {
    None = -1, // a dialog before its first choice
    Typed = 0,
    Drawn = 1,
    Imported = 2,
    Pasted = 3,
    Online = 4,
};
