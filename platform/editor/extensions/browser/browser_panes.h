// The browser panes of the plug-ins' windows. Each opens its page in the user's browser, with the
// address of a loopback bridge in the fragment: "#bridge=http://127.0.0.1:PORT/SECRET". The page
// posts {"channel", "name", "argument"} there as JSON and gets the plug-in's answer as the reply.
// Only a request that names the pane's secret is heard, and the bridge closes with the pane.

#pragma once

#include "platform/editor/core/editor.h"
#include "platform/sdk/browser.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace editor {

class BrowserPane;

class BrowserPanes : public Component {
public:
    BrowserPanes();
    ~BrowserPanes() override;

    bool Open(const std::wstring& url, HWND parent, const BrowserEventCallbacks* callbacks);
    void Close(HWND parent);
    void Resize(HWND parent, int width, int height);

    // Shows an address in the user's browser; tests put themselves in its place.
    std::function<void(const std::wstring& url)> openInBrowser;

private:
    std::map<HWND, std::unique_ptr<BrowserPane>> m_panes;
};

// The message in which a pane's bridge, on its own thread, hands a page's request to the pane's
// window.
inline constexpr UINT kBrowserRelayMessage = WM_APP + 0x42;

// The browser table's windows, in which a pane opens when its parent holds one.
HWND CreateBrowserWindow(HWND parent);
bool IsBrowserWindow(HWND window);
HWND FindBrowserWindow(HWND parent);

} // namespace editor
