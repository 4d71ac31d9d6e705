/*
 * Opens a page in a host tab and replaces the window procedure of the tab's window, so that the
 * browser pane follows its size and closes with it. OpenInTab creates the view and the window,
 * then Attach links them through a window property, by which WindowProc finds the view. Detach
 * undoes this on WM_DESTROY, and the release callback deletes the view.
 */
#include "commands/web_view.h"

#include "platform/sdk/frame.h"
#include "plugin/base/host_callback.h"
#include "plugin/base/messages.h"

namespace {

constexpr wchar_t kViewProperty[] = L"VelmorSignWebView";

// The pages in a tab ask nothing of the plug-in: every query is answered with nothing.
void IgnorePageMessage(void*, const wchar_t*, const wchar_t*, const wchar_t*, HostWideString) {}

} // namespace

CVelmorSignWebView::CVelmorSignWebView()
{
    m_record.owner = this;
    m_record.OnMessage = HostCallback<IgnorePageMessage>;
}

CVelmorSignWebView::~CVelmorSignWebView()
{
    Detach();
}

bool CVelmorSignWebView::OpenInTab(const wchar_t* titleId, const std::wstring& url)
{
    auto* view = new CVelmorSignWebView;
    const HostWideStringGuard title(Translate(titleId));
    const ChildWindowDesc desc{.owner = view, .release = HostCallback<OnWebViewWindowReleased, 1>};
    const HWND window = HostAppCreateChildWindow(title.get(), 1, &desc);
    if (!window) {
        delete view;
        return false;
    }
    // From here on the host owns the view through the window.
    view->Attach(window);
    RECT client{};
    GetClientRect(window, &client);
    // The view is not deleted when the pane fails to open, since the window's release callback
    // will do that.
    if (!HostBrowserOpen(url.c_str(), window, &view->m_record))
        return false;
    HostBrowserResize(window, client.right, client.bottom);
    return true;
}

void CVelmorSignWebView::Attach(HWND window)
{
    m_hWindow = window;
    // The property goes in before the procedure is replaced, since WindowProc looks the view up by
    // it.
    SetPropW(window, kViewProperty, this);
    m_pPreviousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
}

// Gives the window back as it was, once its pane has closed.
void CVelmorSignWebView::Detach()
{
    // Clearing the member first makes a second call do nothing, as when the destructor runs after
    // WM_DESTROY.
    const HWND window = std::exchange(m_hWindow, nullptr);
    if (!window)
        return;
    HostBrowserClose(window);
    if (IsWindow(window)) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pPreviousProc));
        RemovePropW(window, kViewProperty);
    }
}

LRESULT CALLBACK CVelmorSignWebView::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam)
{
    auto* view = static_cast<CVelmorSignWebView*>(GetPropW(window, kViewProperty));
    if (!view)
        return DefWindowProcW(window, message, wParam, lParam);
    // Read before Detach, so that the forwarded message needs nothing more from the view.
    const WNDPROC previous = view->m_pPreviousProc;
    if (message == WM_SIZE)
        HostBrowserResize(window, LOWORD(lParam), HIWORD(lParam));
    else if (message == WM_DESTROY)
        view->Detach();
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

int CVelmorSignWebView::OnWebViewWindowReleased(void* owner)
{
    delete static_cast<CVelmorSignWebView*>(owner);
    return 1;
}
