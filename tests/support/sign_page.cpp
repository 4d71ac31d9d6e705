/*
 * Catches the address that the browser pane wants opened, then talks HTTP to it in place of a
 * page. The callback set by the constructor fills m_page, and the requests cut their targets out
 * of that one string: the part before '#' is fetched, the part after "#bridge=" takes the
 * messages. Call WaitForPage first, since the string is empty until the callback has run.
 */
#include "tests/support/sign_page.h"

#include "platform/editor/core/strings.h"
#include "platform/editor/extensions/browser/browser_panes.h"
#include "tests/support/dialog_script.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <future>
#include <regex>

namespace test {

namespace {

template <class Request>
HttpReply AsBrowser(Request request)
{
    // The request may capture locals by reference: the future of std::async waits for its thread
    // when destroyed, so they outlive the request even if this function is left by an exception.
    auto reply = std::async(std::launch::async, request);
    WaitUntil(
        [&] { return reply.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; },
        "the reply");
    return reply.get();
}

} // namespace

SignPageBrowser::SignPageBrowser(editor::Editor& editor)
{
    editor.Get<editor::BrowserPanes>().openInBrowser = [this](const std::wstring& url) {
        m_page = editor::ToUtf8(url);
    };
}

void SignPageBrowser::WaitForPage() const
{
    WaitUntil([&] { return !m_page.empty(); }, "the page to open");
}

HttpReply SignPageBrowser::Get() const
{
    const std::string address = m_page.substr(0, m_page.find('#'));
    return AsBrowser([&] { return HttpGet(address); });
}

std::vector<std::string> SignPageBrowser::ImageUrls() const
{
    const HttpReply page = Get();
    EXPECT_EQ(page.status, 200) << page.body;
    const std::regex pattern("data-image-url=\"([^\"]+)\"");
    std::vector<std::string> urls;
    // The iterator points into page.body, so the reply has to stay in a local. An attribute
    // "a?x=1&amp;y=2" yields "a?x=1&y=2".
    for (auto image = std::sregex_iterator(page.body.begin(), page.body.end(), pattern);
         image != std::sregex_iterator(); ++image)
        urls.push_back(std::regex_replace((*image)[1].str(), std::regex("&amp;"), "&"));
    if (urls.empty())
        ADD_FAILURE() << "the page offers no image: " << page.body;
    return urls;
}

std::string SignPageBrowser::FirstImageUrl() const
{
    const std::vector<std::string> urls = ImageUrls();
    return urls.empty() ? std::string() : urls.front();
}

HttpReply SignPageBrowser::Send(const std::string& name, const std::string& argument) const
{
    const std::string bridge = m_page.substr(m_page.find("#bridge=") + 8);
    Json::Value message;
    message["channel"] = "TandemPDF";
    message["name"] = name;
    message["argument"] = argument;
    const std::string body = Json::FastWriter().write(message);
    return AsBrowser([&] { return HttpPost(bridge, body); });
}

void SignPageBrowser::ChooseFirstImage() const
{
    Json::Value choice;
    choice["imgUrl"] = FirstImageUrl();
    // The argument is JSON text itself, so Send encodes it a second time as a string inside its
    // message.
    EXPECT_EQ(Send("DownLoadImage", Json::FastWriter().write(choice)).status, 200);
}

} // namespace test
