// A page of the service in a new front tab of the host. The tab's child window holds the
// plug-in's web view, which the host deletes through the window's release callback. [UI thread]

#pragma once

#include <string>

// Titles the tab with the translation of `titleId`. False when the host made no window, or the
// page could not be opened in it; the empty tab then stays for the user to close.
bool OpenWebTab(const wchar_t* titleId, const std::wstring& url);
