// Windows of the plug-in that show one of the service's pages in a host tab. The host's browser
// pane opens the page inside a browser window that the browser plug-in's table makes in the view,
// and reports the page's events through the view's record, whose slots turn them into the view's
// own operations on the UI thread.
//
// A view is owned by the host window it lives in, which deletes it when it goes away; deleting a
// view destroys its window, its browser window and the page. [UI thread]

#pragma once

#include "platform/mfc/wnd.h"
#include "platform/sdk/browser.h"
#include "platform/sdk/tables.h"

#include <string>

class CQS_WebView : public CView {
public:
    static constexpr UINT kNavigateMessage = WM_USER + 1;
    static constexpr UINT kHideMessage = WM_USER + 2;

    CQS_WebView();
    ~CQS_WebView() override;

    const BrowserEventCallbacks* Record() const { return &m_record; }

    // The view's window, a child of `parent` over its whole client area. False when it could not
    // be made.
    bool CreateInside(HWND parent);

protected:
    virtual void OnHideRequest(WPARAM, LPARAM) {}
    // Setting `*cancel` to non-zero keeps the page from opening.
    virtual void OnBeforeNavigate(const std::wstring& url, int* cancel);
    // What goes back to the page; nothing for an empty text.
    virtual std::wstring OnQueryString(const std::wstring& channel, const std::wstring& name,
                                       const std::wstring& argument);
    virtual void OnResizeBrowser(int /*type*/, int /*width*/, int /*height*/) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int width, int height) override;
    void OnDestroy() override;

private:
    static intptr_t RelayNavigate(void* view, intptr_t value, const wchar_t* url, uint8_t* cancel);
    static void RelayHideRequest(void* view, intptr_t value, intptr_t detail);
    static void RelayStringQuery(void* view, const wchar_t* channel, const wchar_t* name,
                                 const wchar_t* argument, HostWideString answer);
    static void RelayResize(void* view, int type, int width, int height);
    // Sends one of the view's own messages from a relay. Anyone may post those to the window, so
    // it takes only the one that a relay is sending at that moment.
    LRESULT SendRelayed(UINT message, WPARAM wParam, LPARAM lParam);
    bool IsRelayed(UINT message, WPARAM wParam, LPARAM lParam) const;

    struct Relayed {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    BrowserEventCallbacks m_record;
    const Relayed* m_pRelayed = nullptr;
};

class CVelmorSignWebView : public CQS_WebView {
public:
    CVelmorSignWebView();
    ~CVelmorSignWebView() override;

    // Makes the view in `host`, a browser window in the view, and opens the page there. False,
    // with nothing opened, when there is no browser plug-in or a step fails.
    bool Open(HWND host, const std::wstring& url);

protected:
    void OnHideRequest(WPARAM, LPARAM) override;
    // Every address may open.
    void OnBeforeNavigate(const std::wstring&, int*) override {}
    std::wstring OnQueryString(const std::wstring&, const std::wstring&,
                               const std::wstring&) override
    {
        return {};
    }
    void OnResizeBrowser(int type, int width, int height) override;

private:
    HWND m_hBrowser = nullptr;
    HostHft m_pBrowserTable = nullptr;
};
