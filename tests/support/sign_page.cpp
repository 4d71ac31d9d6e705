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

std::string SignPageBrowser::FirstImageUrl() const
{
    const HttpReply page = Get();
    EXPECT_EQ(page.status, 200) << page.body;
    std::smatch image;
    if (!std::regex_search(page.body, image, std::regex("data-image-url=\"([^\"]+)\""))) {
        ADD_FAILURE() << "the page offers no image: " << page.body;
        return {};
    }
    return std::regex_replace(image[1].str(), std::regex("&amp;"), "&");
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
    EXPECT_EQ(Send("DownLoadImage", Json::FastWriter().write(choice)).status, 200);
}

} // namespace test
