/*
 * Opens a pane for a web page and talks to it as that page would, over HTTP. HostBrowserOpen hands
 * the page's address to openInBrowser, which the fixture replaces to keep the address instead of
 * starting a browser. Bridge cuts the address of the local bridge out of it, and Post sends JSON
 * there. The bridge relays a message to OnMessage, whose answer returns as the body of the reply.
 * That relay is delivered on the test's own thread, which therefore has to keep pumping messages
 * while a request is under way.
 */
#include "platform/editor/core/strings.h"
#include "platform/editor/extensions/browser/browser_panes.h"
#include "tests/support/editor_test.h"
#include "tests/support/forged_posts.h"
#include "tests/support/http.h"

#include <future>

namespace {

class BrowserPane : public test::EditorTest {
protected:
    BrowserPane()
    {
        m_window = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                   nullptr, nullptr, nullptr, nullptr);
        Editor().Get<editor::BrowserPanes>().openInBrowser = [this](const std::wstring& url) {
            m_opened = url;
        };
        m_record.owner = this;
        // Has no captures, so the fixture comes back through the owner field set above.
        m_record.OnMessage = [](void* owner, const wchar_t* channel, const wchar_t* name,
                                const wchar_t* argument, HostWideString answer) {
            auto& self = *static_cast<BrowserPane*>(owner);
            self.m_heard.push_back(std::wstring(channel) + L"/" + name + L"/" + argument);
            HostWideStringAssignWStr(answer, L"r\u00E9ponse");
        };
    }
    ~BrowserPane() override
    {
        // The pane is a child of this window, so it is closed while its parent still exists.
        HostBrowserClose(m_window);
        DestroyWindow(m_window);
    }

    // Posts as the page would, while this thread goes on delivering the relay.
    static test::HttpReply Post(const std::string& url, const std::string& body)
    {
        // The launch policy is needed: a deferred call would never report ready, and the loop
        // below would wait in vain. Capturing by reference holds because get() waits for the
        // thread before this function returns.
        auto reply = std::async(std::launch::async, [&] { return test::HttpPost(url, body); });
        EXPECT_TRUE(test::PumpUntil([&] {
            return reply.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        }));
        return reply.get();
    }

    std::string Bridge() const
    {
        const size_t at = m_opened.find(L"#bridge=");
        // Skips the 8 characters of "#bridge=". An address without that mark gives an empty
        // string.
        return at == std::wstring::npos ? std::string() : editor::ToUtf8(m_opened.substr(at + 8));
    }

    HWND m_window = nullptr;
    BrowserEventCallbacks m_record;
    std::wstring m_opened;
    std::vector<std::wstring> m_heard;
};

TEST_F(BrowserPane, RelaysThePagesMessagesAndTheAnswersOnlyToItsOwnPage)
{
    ASSERT_TRUE(HostBrowserOpen(L"http://localhost:9/cloud/signature?a=1", m_window, &m_record));
    EXPECT_TRUE(
        m_opened.starts_with(L"http://localhost:9/cloud/signature?a=1#bridge=http://127.0.0.1:"))
        << m_opened;
    const std::string bridge = Bridge();

    const test::HttpReply reply =
        Post(bridge, R"({"channel":"TandemPDF","name":"GetThemeStyleParams","argument":"x"})");
    EXPECT_EQ(reply.status, 200);
    // The answer is set as UTF-16 and arrives as UTF-8, where the accented letter takes the two
    // bytes C3 A9.
    EXPECT_EQ(reply.body, "r\xC3\xA9ponse");
    EXPECT_EQ(m_heard, std::vector<std::wstring>{L"TandemPDF/GetThemeStyleParams/x"});

    // Another secret, or no message at all, reaches nothing.
    const std::string stranger = bridge.substr(0, bridge.rfind('/') + 1) + "0123456789abcdef";
    EXPECT_EQ(Post(stranger, R"({"channel":"TandemPDF","name":"closeWindow"})").status, 403);
    EXPECT_EQ(Post(bridge, "not json").status, 400);
    // Still the one message from above, so both refused requests stopped short of OnMessage.
    EXPECT_EQ(m_heard.size(), 1u);
    // Nor does a relay that another program posts to the pane, whatever address it carries.
    const HWND pane = FindWindowExW(m_window, nullptr, L"VelmorBrowserPane", nullptr);
    ASSERT_TRUE(pane);
    for (const LPARAM address : test::ForgedPayloads())
        ASSERT_TRUE(PostMessageW(pane, editor::kBrowserRelayMessage, 0, address));
    // Posting only queues the messages. They must be dispatched before the count below says
    // anything.
    test::PumpMessages();
    EXPECT_EQ(m_heard.size(), 1u);

    HostBrowserClose(m_window);
    // No HTTP reply has the status 0, so this expects none: the bridge ends with its pane.
    EXPECT_EQ(Post(bridge, R"({"channel":"TandemPDF","name":"closeWindow"})").status, 0);
    EXPECT_EQ(m_heard.size(), 1u);
}

TEST_F(BrowserPane, AMessageOfTheWrongShapeIsRefusedAndTheBridgeGoesOn)
{
    ASSERT_TRUE(HostBrowserOpen(L"http://localhost:9/cloud/signature?a=1", m_window, &m_record));
    const std::string bridge = Bridge();
    // Properly paired brackets, 5000 arrays deep, to try the parser's handling of nesting. It is
    // sent both as an argument and as the whole body.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    for (const std::string& body :
         {std::string(
              R"({"channel":"TandemPDF","name":"DownLoadImage","argument":{"imgUrl":"x"}})"),
          std::string(R"({"channel":"TandemPDF","name":"closeWindow","argument":[1]})"),
          R"({"channel":"TandemPDF","name":"closeWindow","argument":)" + deep + "}", deep})
        EXPECT_EQ(Post(bridge, body).status, 400) << body.substr(0, 80);
    EXPECT_TRUE(m_heard.empty());

    // Without an argument the page still gets through.
    EXPECT_EQ(Post(bridge, R"({"channel":"TandemPDF","name":"closeWindow"})").status, 200);
    // The missing argument is heard as an empty string, hence nothing after the last slash. This
    // one entry also shows that the refused bodies left the bridge working.
    EXPECT_EQ(m_heard, std::vector<std::wstring>{L"TandemPDF/closeWindow/"});
}

} // namespace
