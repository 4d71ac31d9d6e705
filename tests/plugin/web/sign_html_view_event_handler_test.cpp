// The messages of the service's signature page, as the host hands them to the online-signature
// dialog's handler.

#include "platform/sdk/strings.h"
#include "plugin/web/sign_html_view_event_handler.h"
#include "tests/support/editor_test.h"

#include <string>
#include <vector>

namespace {

// Stands in for the dialog: it records each address instead of fetching anything, and gives a
// fixed theme that the second test can compare.
class PageOwner : public SignPageOwner {
public:
    void DownloadImage(const std::wstring& imageUrl) override { downloads.push_back(imageUrl); }
    std::wstring GetThemeStyleParams() const override { return LR"({"theme":"light"})"; }
    HWND GetPageWindow() const override { return nullptr; }

    std::vector<std::wstring> downloads;
};

class SignPageMessages : public test::EditorTest {
protected:
    // The answer that the page gets back.
    std::wstring Send(const wchar_t* channel, const wchar_t* name, const std::wstring& argument)
    {
        // The test calls through the handler's callback record, passing record.owner back as the
        // host does, so the wiring of the record is tested along with the handler.
        const BrowserEventCallbacks& record = *m_handler.Record();
        HostWideStringGuard answer;
        record.OnMessage(record.owner, channel, name, argument.c_str(), answer.get());
        return answer.str();
    }

    // The owner must be declared before the handler, which takes a reference to it while it is
    // constructed.
    PageOwner m_owner;
    CSignHtmlViewEventHandler m_handler{m_owner};
};

TEST_F(SignPageMessages, OnlyAnImageAddressInAnObjectOnThePagesChannelIsDownloaded)
{
    const struct {
        const wchar_t* channel;
        const wchar_t* name;
        std::wstring argument;
        std::vector<std::wstring> downloads;
    } cases[] = {
        {L"TandemPDF",
         L"DownLoadImage",
         LR"({"imgUrl":"https://localhost/a.png"})",
         {L"https://localhost/a.png"}},
        {L"TandemPDF",
         L"DownLoadImage",
         LR"({"imgUrl":"https://localhost/\u00e9.png"})",
         {L"https://localhost/\u00e9.png"}},
        {L"TandemPDF", L"DownLoadImage", LR"({"other":1})", {L""}},
        {L"TandemPDF", L"DownLoadImage", LR"(["https://localhost/a.png"])", {}},
        {L"TandemPDF", L"DownLoadImage", L"not JSON", {}},
        {L"TandemPDF", L"DownLoadImage", std::wstring(5000, L'[') + std::wstring(5000, L']'), {}},
        {L"Other", L"DownLoadImage", LR"({"imgUrl":"https://localhost/a.png"})", {}},
        {L"tandempdf", L"DownLoadImage", LR"({"imgUrl":"https://localhost/a.png"})", {}},
        {L"TandemPDF", L"downloadImage", LR"({"imgUrl":"https://localhost/a.png"})", {}},
    };
    for (const auto& [channel, name, argument, downloads] : cases) {
        SCOPED_TRACE(testing::Message() << channel << " " << name << " " << argument.substr(0, 40));
        // One owner serves all the rows, so the downloads of the row before must go first.
        m_owner.downloads.clear();
        EXPECT_EQ(Send(channel, name, argument), L"");
        EXPECT_EQ(m_owner.downloads, downloads);
    }
}

TEST_F(SignPageMessages, ThePageGetsTheThemeOnlyOnItsChannel)
{
    EXPECT_EQ(Send(L"TandemPDF", L"GetThemeStyleParams", L""), LR"({"theme":"light"})");
    EXPECT_EQ(Send(L"Other", L"GetThemeStyleParams", L""), L"");
}

} // namespace
