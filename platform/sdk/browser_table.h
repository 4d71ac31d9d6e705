// The table of the editor's browser plug-in, for windows of a plug-in that show a web page in a
// host tab: a browser window inside the plug-in's own, over which the host's browser pane then
// opens the page (browser.h). The plug-in owns the window it asked for and gives it back through
// the table. [UI thread]

#pragma once

#include "platform/sdk/tables.h"

#include <windows.h>

inline constexpr char kBrowserTableName[] = "Browser Extension HFT";
inline constexpr int kBrowserTableVersion = 1;
inline constexpr int kBrowserTableSize = 8;

// A hidden child window of `parent` over its whole client area, in which a page can be opened;
// null when `parent` is no window.
HOST_TABLE_ENTRY(6, HWND, BrowserExtCreateWindow, (HWND parent));
// Destroys a window that entry 6 made, with its page; any other window is left alone.
HOST_TABLE_ENTRY(7, void, BrowserExtDestroyWindow, (HWND browser));
