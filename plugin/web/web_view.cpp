#include "plugin/web/web_view.h"

#include "platform/sdk/browser_table.h"
#include "plugin/app/app.h"
#include "plugin/base/host_callback.h"

#include <utility>

CQS_WebView::CQS_WebView()
{
    m_record.owner = this;
    m_record.OnMessage = HostCallback<&CQS_WebView::RelayStringQuery>;
    m_record.OnBeforeNavigate = HostCallback<&CQS_WebView::RelayNavigate>;
    m_record.OnHideRequest = HostCallback<&CQS_WebView::RelayHideRequest>;
    m_record.OnResize = HostCallback<&CQS_WebView::RelayResize>;
}

CQS_WebView::~CQS_WebView()
{
    // So that the page is closed with the window.
    DestroyWindow();
}

bool CQS_WebView::CreateInside(HWND parent)
{
    RECT client{};
    if (!parent || !::GetClientRect(parent, &client))
        return false;
    return Create(nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, parent);
}

void CQS_WebView::OnBeforeNavigate(const std::wstring&, int* cancel)
{
    *cancel = 0;
}

std::wstring CQS_WebView::OnQueryString(const std::wstring&, const std::wstring&,
                                        const std::wstring&)
{
    return {};
}

LRESULT CQS_WebView::SendRelayed(UINT message, WPARAM wParam, LPARAM lParam)
{
    const Relayed relayed{message, wParam, lParam};
    const Relayed* const outer = std::exchange(m_pRelayed, &relayed);
    const LRESULT result = SendMessageW(GetSafeHwnd(), message, wParam, lParam);
    m_pRelayed = outer;
    return result;
}

bool CQS_WebView::IsRelayed(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return m_pRelayed && m_pRelayed->message == message && m_pRelayed->wParam == wParam &&
           m_pRelayed->lParam == lParam;
}

LRESULT CQS_WebView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == kNavigateMessage || message == kHideMessage) &&
        !IsRelayed(message, wParam, lParam)) {
        LogIgnoredMessage(L"CQS_WebView", message, wParam, lParam);
        return 0;
    }
    if (message == kNavigateMessage) {
        int cancel = 0;
        OnBeforeNavigate(reinterpret_cast<const wchar_t*>(wParam), &cancel);
        if (cancel && lParam)
            *reinterpret_cast<uint8_t*>(lParam) = 1;
        return 0;
    }
    if (message == kHideMessage) {
        OnHideRequest(wParam, lParam);
        return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
}

void CQS_WebView::OnSize(UINT, int width, int height)
{
    if (GetSafeHwnd())
        HostBrowserResize(GetSafeHwnd(), width, height);
}

void CQS_WebView::OnDestroy()
{
    HostBrowserClose(GetSafeHwnd());
}

intptr_t CQS_WebView::RelayNavigate(void* view, intptr_t, const wchar_t* url, uint8_t* cancel)
{
    auto* const self = static_cast<CQS_WebView*>(view);
    if (!self || !self->GetSafeHwnd() || !url)
        return 0;
    return self->SendRelayed(kNavigateMessage, reinterpret_cast<WPARAM>(url),
                             reinterpret_cast<LPARAM>(cancel));
}

void CQS_WebView::RelayHideRequest(void* view, intptr_t, intptr_t detail)
{
    auto* const self = static_cast<CQS_WebView*>(view);
    if (self && self->GetSafeHwnd())
        self->SendRelayed(kHideMessage, static_cast<WPARAM>(detail), 0);
}

void CQS_WebView::RelayStringQuery(void* view, const wchar_t* channel, const wchar_t* name,
                                   const wchar_t* argument, HostWideString answer)
{
    if (!view)
        return;
    const std::wstring text = static_cast<CQS_WebView*>(view)->OnQueryString(
        channel ? channel : L"", name ? name : L"", argument ? argument : L"");
    if (!text.empty() && answer)
        HostWideStringAssignWStr(answer, text.c_str());
}

void CQS_WebView::RelayResize(void* view, int type, int width, int height)
{
    if (view)
        static_cast<CQS_WebView*>(view)->OnResizeBrowser(type, width, height);
}

CVelmorSignWebView::CVelmorSignWebView()
    : m_pBrowserTable(HostHftFind(kBrowserTableName, kBrowserTableVersion))
{
}

CVelmorSignWebView::~CVelmorSignWebView()
{
    const HostHft table = std::exchange(m_pBrowserTable, nullptr);
    if (m_hBrowser) {
        ::ShowWindow(m_hBrowser, SW_HIDE);
        BrowserExtDestroyWindow(table, m_hBrowser);
        m_hBrowser = nullptr;
    }
}

bool CVelmorSignWebView::Open(HWND host, const std::wstring& url)
{
    if (!m_pBrowserTable || !BrowserExtCreateWindow.IsIn(m_pBrowserTable) || !CreateInside(host))
        return false;
    m_hBrowser = BrowserExtCreateWindow(m_pBrowserTable, GetSafeHwnd());
    if (!m_hBrowser)
        return false;
    ::ShowWindow(m_hBrowser, SW_SHOW);
    return HostBrowserOpen(url.c_str(), GetSafeHwnd(), Record());
}

void CVelmorSignWebView::OnHideRequest(WPARAM, LPARAM)
{
    if (m_pBrowserTable && m_hBrowser)
        ::ShowWindow(m_hBrowser, SW_HIDE);
}

void CVelmorSignWebView::OnResizeBrowser(int, int width, int height)
{
    if (m_hBrowser)
        SetWindowPos(m_hBrowser, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}
