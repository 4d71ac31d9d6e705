#include "platform/editor/extensions/browser/browser_panes.h"
#include "plugin/web/web_view.h"
#include "tests/support/editor_test.h"
#include "tests/support/forged_posts.h"
#include "tests/support/http.h"
#include "tests/support/sign_page.h"

#include <future>
#include <memory>

namespace {

// The host's tab, in which the view lives.
class WebView : public test::EditorTest {
protected:
    WebView() : m_browser(Editor())
    {
        m_host = CreateWindowExW(0, L"STATIC", L"tab", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640,
                                 480, nullptr, nullptr, nullptr, nullptr);
    }
    ~WebView() override { DestroyWindow(m_host); }

    static SIZE ClientSize(HWND window)
    {
        RECT client{};
        GetClientRect(window, &client);
        return {client.right, client.bottom};
    }

    // Posts a page message as the page would, while this thread goes on delivering the relay.
    test::HttpReply Send(const std::string& name) const
    {
        const std::string& page = m_browser.Page();
        const std::string bridge = page.substr(page.find("#bridge=") + 8);
        const std::string body =
            R"({"channel":"TandemPDF","name":")" + name + R"(","argument":""})";
        auto reply = std::async(std::launch::async, [&] { return test::HttpPost(bridge, body); });
        EXPECT_TRUE(test::PumpUntil([&] {
            return reply.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        }));
        return reply.get();
    }

    HWND m_host = nullptr;
    test::SignPageBrowser m_browser;
};

TEST_F(WebView, OpensThePageInABrowserWindowThatFollowsTheViewAndGoesWithIt)
{
    auto view = std::make_unique<CVelmorSignWebView>();
    ASSERT_TRUE(view->Open(m_host, L"http://localhost:9/agreements?x=1"));
    EXPECT_TRUE(m_browser.Page().starts_with("http://localhost:9/agreements?x=1#bridge="))
        << m_browser.Page();
    const HWND window = view->GetSafeHwnd();
    const HWND browser = GetWindow(window, GW_CHILD);
    ASSERT_TRUE(browser);
    EXPECT_EQ(GetParent(browser), window);
    EXPECT_TRUE(IsWindowVisible(browser));
    EXPECT_EQ(ClientSize(window).cx, ClientSize(m_host).cx);

    // The host sizes the view to its tab; the page follows.
    MoveWindow(window, 0, 0, 300, 200, TRUE);
    EXPECT_EQ(ClientSize(browser).cx, 300);
    EXPECT_EQ(ClientSize(browser).cy, 200);
    const HWND pane = GetWindow(browser, GW_CHILD);
    ASSERT_TRUE(pane);
    EXPECT_EQ(ClientSize(pane).cx, 300);

    // The page may talk, but this view answers nothing.
    const test::HttpReply reply = Send("GetThemeStyleParams");
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "");

    view.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(IsWindow(browser));
    EXPECT_EQ(Send("closeWindow").status, 0);
}

// A view that keeps every page from opening, and counts the page's requests to hide it.
class RefusingView : public CQS_WebView {
public:
    std::wstring asked;
    int hideRequests = 0;

protected:
    void OnHideRequest(WPARAM, LPARAM) override { ++hideRequests; }
    void OnBeforeNavigate(const std::wstring& url, int* cancel) override
    {
        asked = url;
        *cancel = 1;
    }
};

TEST_F(WebView, AViewThatCancelsTheNavigationKeepsThePageClosed)
{
    RefusingView view;
    ASSERT_TRUE(view.CreateInside(m_host));
    EXPECT_FALSE(HostBrowserOpen(L"http://localhost:9/page", view.GetSafeHwnd(), view.Record()));
    EXPECT_EQ(view.asked, L"http://localhost:9/page");
    EXPECT_TRUE(m_browser.Page().empty());

    // The plain view lets it open.
    CQS_WebView plain;
    ASSERT_TRUE(plain.CreateInside(m_host));
    EXPECT_TRUE(HostBrowserOpen(L"http://localhost:9/page", plain.GetSafeHwnd(), plain.Record()));
    EXPECT_FALSE(m_browser.Page().empty());
}

// Another program sends or posts the view's own messages, with numbers that point nowhere or to a
// text that was freed.
TEST_F(WebView, OnlyTheBrowsersRelaysReachTheViewsOwnMessages)
{
    RefusingView view;
    ASSERT_TRUE(view.CreateInside(m_host));
    const HWND window = view.GetSafeHwnd();
    for (const LPARAM value : test::ForgedPayloads()) {
        for (const UINT message : {CQS_WebView::kNavigateMessage, CQS_WebView::kHideMessage}) {
            ASSERT_TRUE(PostMessageW(window, message, static_cast<WPARAM>(value), value));
            SendMessageW(window, message, static_cast<WPARAM>(value), value);
        }
    }
    test::PumpMessages();
    EXPECT_TRUE(view.asked.empty());
    EXPECT_EQ(view.hideRequests, 0);

    EXPECT_FALSE(HostBrowserOpen(L"http://localhost:9/page", window, view.Record()));
    EXPECT_EQ(view.asked, L"http://localhost:9/page");
}

} // namespace
