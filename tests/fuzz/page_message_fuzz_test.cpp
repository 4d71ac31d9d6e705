// Mutated page messages through the loopback bridge that the pages post to, into the online
// signature dialog and into a web view of the service's pages: a few in ./test, the long runs in
// scripts/fuzz. The seeds are the messages that the signature page really sends. Whatever comes,
// every request gets its reply, nothing is stored, and the dialog still answers afterwards.

#include "creation/sign_online_dlg.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/extensions/browser/browser_panes.h"
#include "platform/editor/graphics/codecs.h"
#include "plugin/app/app.h"
#include "plugin/base/bitmaps.h"
#include "plugin/entry/exports.h"
#include "plugin/web/web_view.h"
#include "tests/fuzz/mutator.h"
#include "tests/support/account_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_boxes.h"
#include "tests/support/stored_signatures.h"

#include <winsock2.h>

#include <json/json.h>

#include <future>
#include <regex>
#include <set>

namespace {

using namespace test;

// One request to a bridge, as bytes: what a page, or anything else on this machine, may send.
struct RawReply {
    int status = 0; // 0 when the bridge closed without a whole status line
    std::string body;
};

// Blocks until the bridge closes the connection, so the dialog's own thread must not call it
// directly; Send runs it on a worker. A failed start or connection leaves the status at 0 and the
// body empty.
RawReply PostRaw(int port, const std::string& request)
{
    RawReply reply;
    WSADATA data{};
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0)
        return reply;
    const SOCKET connection = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    std::string received;
    if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        send(connection, request.data(), static_cast<int>(request.size()), 0);
        // Ends the request for the bridge. A mutated Content-Length may promise more bytes than
        // were sent, and with the sending side left open both ends could wait for each other.
        shutdown(connection, SD_SEND);
        char buffer[4096];
        // Zero means that the bridge closed and a negative value that the connection failed; both
        // end the loop, and what came before is kept.
        for (int got; (got = recv(connection, buffer, sizeof buffer, 0)) > 0;)
            received.append(buffer, static_cast<size_t>(got));
    }
    closesocket(connection);
    WSACleanup();
    // The prefix takes 9 characters and the status the next 3, hence 12: "HTTP/1.1 200 OK" gives
    // 200.
    if (received.starts_with("HTTP/1.1 ") && received.size() >= 12)
        reply.status = std::atoi(received.c_str() + 9);
    if (const size_t body = received.find("\r\n\r\n"); body != std::string::npos)
        reply.body = received.substr(body + 4);
    return reply;
}

// "http://127.0.0.1:PORT/SECRET" from the address that a pane opened.
struct Bridge {
    int port = 0;
    std::string secret;

    static Bridge Of(const std::string& page)
    {
        // The port and secret must end the address. One that ends in :5000/ab12 after the bridge
        // mark gives port 5000 and secret ab12; an address without them gives port 0, which the
        // test checks for.
        std::smatch parts;
        if (!std::regex_search(page, parts,
                               std::regex("#bridge=http://127\\.0\\.0\\.1:(\\d+)/(\\w+)$")))
            return {};
        return {std::stoi(parts[1].str()), parts[2].str()};
    }

    std::string Request(const std::string& body) const
    {
        // The length is counted from the body as it is passed in, so a body mutated beforehand
        // still makes a well-formed request. Only a change to the finished request can make the
        // two disagree.
        return "POST /" + secret + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
               "\r\nContent-Type: text/plain;charset=UTF-8\r\nOrigin: http://localhost\r\n"
               "Content-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }
};

class PageMessageFuzz : public SignedInTest {
protected:
    PageMessageFuzz()
    {
        // This picture is the account's only cloud image, and its green ink is what the test looks
        // for in the download at the very end.
        m_sandbox.SetAccount({.email = kAlexEmail,
                              .companies = {{.id = "1001"}},
                              .cloudPngs = {editor::EncodePng(SignaturePicture(kGreenInk))}});
        StartLinkedPlugin(PlugInMain);
        // Keeps each address in place of opening a browser. The test waits on the number of
        // addresses to learn that a dialog has opened its page, and takes the last one as the
        // newest.
        Editor().Get<editor::BrowserPanes>().openInBrowser = [this](const std::wstring& url) {
            m_pages.push_back(editor::ToUtf8(url));
        };
        m_host = CreateWindowExW(0, L"STATIC", L"tab", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr,
                                 nullptr, nullptr, nullptr);
    }
    ~PageMessageFuzz() override { DestroyWindow(m_host); }

    // Waits for the reply while the dialog goes on handling its messages; a reply that never
    // comes ends the script.
    static RawReply Send(const Bridge& bridge, const std::string& request)
    {
        // The worker borrows bridge and request. That holds even if the wait is left early,
        // because a future from std::async waits for its task when it is destroyed.
        auto reply = std::async(std::launch::async, [&] { return PostRaw(bridge.port, request); });
        WaitUntil(
            [&] {
                return reply.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
            },
            "the bridge's reply");
        return reply.get();
    }

    // The image that the signature page offers first, from the page itself.
    std::string OfferedImage(const std::string& page) const
    {
        // What follows the # is meant for the page's script and is no part of an HTTP request.
        const std::string address = page.substr(0, page.find('#'));
        auto reply = std::async(std::launch::async, [&] { return HttpGet(address); });
        WaitUntil(
            [&] {
                return reply.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
            },
            "the page");
        const std::string body = reply.get().body;
        std::smatch image;
        if (!std::regex_search(body, image, std::regex("data-image-url=\"([^\"]+)\"")))
            FailScript("the page offers no image: " + body);
        // The address stands in an HTML attribute, where & is written as &amp;. It has to be
        // turned back to be the address that a browser would read from the page.
        return std::regex_replace(image[1].str(), std::regex("&amp;"), "&");
    }

    // The argument is always a string, even when it holds JSON, so that JSON is encoded twice:
    // {"a":1} travels as "{\"a\":1}".
    static std::string Message(const std::string& name, const std::string& argument = {})
    {
        Json::Value message;
        message["channel"] = "TandemPDF";
        message["name"] = name;
        message["argument"] = argument;
        return Json::FastWriter().write(message);
    }

    HWND m_host = nullptr;
    std::vector<std::string> m_pages;
};

// The outer loop opens a dialog and the inner one sends it cases, until the budget is spent or a
// message closes it; then a new dialog takes over with its own page. The view stays open
// throughout, and one mutator serves all dialogs, so its sequence runs on from one to the next.
TEST_F(PageMessageFuzz, MutatedMessagesAreAnsweredAndStoreNothing)
{
    MessageBoxRecorder boxes;
    const Path folder = SignatureFolder(Profile());
    // Taken before the first message, as the state that the folder must still be in after each
    // dialog.
    const std::set<std::wstring> storedBefore = ListFiles(folder);

    // The agreements page's view hears the same bridge and answers nothing.
    CVelmorSignWebView view;
    ASSERT_TRUE(view.Open(m_host, L"http://localhost:9/agreements?x=1"));
    const Bridge viewBridge = Bridge::Of(m_pages.back());
    ASSERT_NE(viewBridge.port, 0) << m_pages.back();

    Mutator mutator(50);
    FuzzBudget budget(3000, std::chrono::seconds(1500));
    int answered = 0, refused = 0, closed = 0, downloads = 0, dialogs = 0;
    // Turns false when the budget refuses a case, which ends both loops. A dialog closed by a
    // message leaves it true, so another one opens.
    bool more = true;
    while (more) {
        CSignOnlineDlg dialog(nullptr, mutator.Chance(50), true, L"1001");
        ++dialogs;
        // DoModal returns once the dialog has closed, so the script beside it must see to that at
        // its end.
        DriveDialogs([&] { dialog.DoModal(); },
                     [&] {
                         // One address belongs to the view and one to each dialog so far, so the
                         // first dialog waits for two.
                         WaitUntil([&] { return m_pages.size() == 1u + dialogs; }, "the page");
                         const HWND window = dialog.GetSafeHwnd();
                         const Bridge bridge = Bridge::Of(m_pages.back());
                         ASSERT_NE(bridge.port, 0) << m_pages.back();
                         Json::Value choice;
                         choice["imgUrl"] = OfferedImage(m_pages.back());
                         const std::vector<std::string> seeds = {
                             Message("GetThemeStyleParams"),
                             Message("DownLoadImage", Json::FastWriter().write(choice)),
                             Message("closeWindow"), Message("DownLoadImage", "{}")};
                         // MutateJson needs parsed trees, while Mutate works on the same seeds as
                         // text.
                         std::vector<Json::Value> trees;
                         for (const std::string& seed : seeds) {
                             Json::Value tree;
                             Json::Reader().parse(seed, tree);
                             trees.push_back(tree);
                         }
                         while ((more = budget.Next())) {
                             const auto which =
                                 static_cast<size_t>(mutator.Below(std::ssize(seeds)));
                             const bool toView = mutator.Chance(15);
                             std::string body;
                             // Draws 0 to 3 mutate the whole message as a tree, 4 to 6 keep the
                             // message whole around a mutated argument, and 7 to 9 mutate its
                             // text, which may no longer be JSON. The middle kind leaves the
                             // channel intact, so the damage lies in the argument.
                             const int kind = mutator.Below(10);
                             if (kind < 4) {
                                 body = mutator.MutateJson(trees[which]);
                             } else if (kind < 7) {
                                 // The page's own message with a mutated argument.
                                 Json::Value message = trees[which];
                                 message["name"] =
                                     mutator.Chance(80) ? "DownLoadImage" : trees[which]["name"];
                                 message["argument"] = mutator.MutateJson(choice);
                                 body = Json::FastWriter().write(message);
                             } else {
                                 body = mutator.Mutate(seeds[which], seeds);
                             }
                             std::string request = (toView ? viewBridge : bridge).Request(body);
                             // This comes after the headers are built, so the request line, the
                             // secret and the length can be damaged too.
                             if (mutator.Chance(10))
                                 request = mutator.Mutate(request);
                             // The name is the same each time, so the file left after a crash
                             // holds the request that was being handled.
                             KeepInput("page-message.http", request);
                             const RawReply reply = Send(toView ? viewBridge : bridge, request);
                             // A connection closed without a status counts as refused, just like
                             // an error status.
                             if (reply.status == 200)
                                 ++answered;
                             else
                                 ++refused;
                             // The view has nothing to say to a page.
                             if (toView && reply.status == 200) {
                                 EXPECT_EQ(reply.body, "") << body;
                             }
                             // Boxes are recorded in place of being shown.
                             boxes.TakeTexts();
                             Settle();
                             // A mutated message can still be a working closeWindow, so a closed
                             // dialog is an expected outcome and not a failure.
                             if (!IsWindow(window)) {
                                 ++closed;
                                 break;
                             }
                         }
                         // The budget ran out with the dialog still open; an unchanged message
                         // closes it, so that DoModal can return.
                         if (IsWindow(window))
                             Send(bridge, bridge.Request(Message("closeWindow")));
                         WaitUntil([&] { return !IsWindow(window); }, "the dialog to close");
                     });
        // A download is allowed here, since a mutated choice may keep its address. It is only
        // counted; the checks below are about what gets stored.
        if (!dialog.TakeDownloadedImage().path().empty())
            ++downloads;
        // A failed check inside the script leaves only the script. This stops the run at the first
        // failure, so the kept request is not overwritten by the cases of another dialog.
        if (HasFatalFailure() || HasFailure())
            break;
        // Nothing of what came reached the signatures.
        ASSERT_EQ(theApp.m_SignatureList.Count(), 0);
        ASSERT_EQ(ListFiles(folder), storedBefore);
    }
    std::printf("page messages tried: %d, answered: %d, refused: %d, dialogs closed by one: %d, "
                "downloads: %d\n",
                budget.Tried(), answered, refused, closed, downloads);

    // Afterwards the dialog still answers the page as before, and takes its real choice.
    CSignOnlineDlg dialog(nullptr, false, true, L"1001");
    DriveDialogs([&] { dialog.DoModal(); },
                 [&] {
                     // The view, the dialogs of the loop and this one, which dialogs does not
                     // count: after 3 in the loop, the fifth address is awaited.
                     WaitUntil([&] { return m_pages.size() == 2u + dialogs; }, "the page");
                     const Bridge bridge = Bridge::Of(m_pages.back());
                     const RawReply theme =
                         Send(bridge, bridge.Request(Message("GetThemeStyleParams")));
                     ASSERT_EQ(theme.status, 200);
                     Json::Value colours;
                     ASSERT_TRUE(Json::Reader().parse(theme.body, colours)) << theme.body;
                     // Other JSON would parse as well, so the number of entries is checked too.
                     EXPECT_EQ(colours.size(), 30u);
                     Json::Value choice;
                     choice["imgUrl"] = OfferedImage(m_pages.back());
                     EXPECT_EQ(Send(bridge, bridge.Request(Message(
                                                "DownLoadImage", Json::FastWriter().write(choice))))
                                   .status,
                               200);
                 });
    const TempFile image = dialog.TakeDownloadedImage();
    ASSERT_FALSE(image.path().empty());
    // Compares the ink and not the bytes, which shows that the account's picture came through the
    // page, the bridge and the dialog into the file.
    EXPECT_EQ(InkOf(DecodeImageBuffer(ReadBytes(image.path())).get()), kGreenInk);
}

} // namespace
