/*
 * Makes a front tab in the host, creates a web view for its child window and opens the page there.
 */
#include "commands/web_tab.h"

#include "platform/sdk/frame.h"
#include "plugin/base/host_callback.h"
#include "plugin/base/messages.h"
#include "plugin/web/web_view.h"

#include <memory>

namespace {

int OnWebViewWindowReleased(void* owner)
{
    delete static_cast<CVelmorSignWebView*>(owner);
    return 1;
}

} // namespace

bool OpenWebTab(const wchar_t* titleId, const std::wstring& url)
{
    auto view = std::make_unique<CVelmorSignWebView>();
    const HostWideStringGuard title(Translate(titleId));
    const ChildWindowDesc desc{.owner = view.get(),
                               .release = HostCallback<OnWebViewWindowReleased, 1>};
    const HWND window = HostAppCreateChildWindow(title.get(), 1, &desc);
    // Until the window exists the unique_ptr is the owner, so a failure here frees the view.
    if (!window)
        return false;
    // From here on the host owns the view through the window.
    return view.release()->Open(window, url);
}
