// Whether a signed save is running. Only the save sets this; while it holds, nothing is placed and
// the ribbon's commands do nothing. [any thread]

#pragma once

#include <atomic>

inline std::atomic<bool> g_bSignedSaveBusy = false;
