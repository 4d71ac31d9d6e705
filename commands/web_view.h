// A page of the service in a tab of the host: the tab's child window, which the view takes over,
// holds the host's browser pane. The view lives as long as that window; the host's release
// callback deletes it. [UI thread]

#pragma once

#include "platform/sdk/browser.h"

#include <string>

class CVelmorSignWebView {
public:
    // Opens the page in a new front tab titled with the translation of `titleId`. False when the
    // host made no window, or no pane in it; the empty tab then stays for the user to close.
    static bool OpenInTab(const wchar_t* titleId, const std::wstring& url);

    CVelmorSignWebView(const CVelmorSignWebView&) = delete;
    CVelmorSignWebView& operator=(const CVelmorSignWebView&) = delete;

private:
    CVelmorSignWebView();
    ~CVelmorSignWebView();

    void Attach(HWND window);
    void Detach();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static int OnWebViewWindowReleased(void* owner);

    BrowserEventCallbacks m_record;
    HWND m_hWindow = nullptr;
    WNDPROC m_pPreviousProc = nullptr;
};
