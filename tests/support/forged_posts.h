// What another program on the desktop may post to one of our windows in place of a genuine payload.

#pragma once

#include <windows.h>

#include <vector>

namespace test {

// Small numbers, an address that points nowhere, and the address of a block that has just been
// freed, so that a window that follows any of them shows it.
std::vector<LPARAM> ForgedPayloads();

} // namespace test
