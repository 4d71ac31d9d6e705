/*
 * Drives the online way of creating a signature, in which a page in the browser picks a picture
 * and the plugin downloads it. A simulated browser sends the page's commands to the waiting online
 * dialog, and the sandbox service records the requests it receives, so the tests can check both
 * the user's view and the traffic. The tests cover the page's address, the choice and its
 * download, uploads to the account, and the ways out of the waiting window. The plugin must be
 * running before the browser is attached, and the scripts run while a modal dialog is open, so
 * they have to close it.
 */
#include "creation/create_signature_dlg.h"
#include "creation/sign_online_dlg.h"
#include "platform/editor/core/ledger.h"
#include "platform/editor/core/strings.h"
#include "platform/editor/graphics/codecs.h"
#include "plugin/app/app.h"
#include "plugin/entry/exports.h"
#include "store/signature_item.h"
#include "tests/support/account_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_boxes.h"
#include "tests/support/sign_page.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/window_picture.h"

#include <json/json.h>

#include <chrono>
#include <functional>
#include <optional>
#include <regex>

namespace {

using test::DriveDialogs;
using test::ShownDialog;
using test::WaitForDialog;

// Signs in to an account with two cloud pictures. Their order matters to the tests: the first is
// green and the second red, so the colour of a result tells which one was downloaded.
class OnlineSignature : public test::SignedInTest {
protected:
    OnlineSignature()
    {
        m_sandbox.SetAccount(
            {.email = test::kAlexEmail,
             .companies = {{.id = "1001"}},
             .cloudPngs = {editor::EncodePng(test::SignaturePicture(test::kGreenInk)),
                           editor::EncodePng(test::SignaturePicture(test::kRedInk))}});
        StartLinkedPlugin(PlugInMain);
        m_browser.emplace(Editor());
    }
    // The global list outlives the fixture; without this the counts in the next test would start
    // too high.
    ~OnlineSignature() override { theApp.m_SignatureList.m_items.clear(); }

    test::HttpReply Send(const std::string& name, const std::string& argument = {}) const
    {
        return m_browser->Send(name, argument);
    }

    // Runs the create dialog of the service's list with the online method chosen, which `use`
    // drives from there; the dialog's result.
    static int RunCreateDialogOnline(const std::function<void(const ShownDialog&)>& use)
    {
        // The index -1 stands for no stored item, so the dialog creates a signature instead of
        // editing one.
        CreateSignatureDlg dialog(true, false, -1, nullptr, false);
        int result = -1;
        DriveDialogs([&] { result = dialog.DoModal(); },
                     [&] {
                         const ShownDialog shown = WaitForDialog(L"CreateSignatureDlg");
                         shown.Click(L"OnlineButton");
                         use(shown);
                     });
        return result;
    }

    // Optional because it can be built only after the constructor body has started the plugin.
    std::optional<test::SignPageBrowser> m_browser;
};

TEST_F(OnlineSignature, TheImageChosenOnThePageBecomesTheSignature)
{
    // The script plays both sides: clicks go to the create dialog, Send speaks for the page. The
    // link on the signature's label opens the online dialog on top of the create dialog.
    const int result = RunCreateDialogOnline([&](const ShownDialog& shown) {
        test::Settle();
        shown.SaveScreenshot(L"create-online");
        shown.Click(L"signatureLabel/firstPageTextButton");
        m_browser->WaitForPage();
        const std::string& page = m_browser->Page();
        EXPECT_NE(page.find("&themeStyle=1"), std::string::npos) << page;
        EXPECT_NE(page.find("&ticket="), std::string::npos) << page;
        test::Settle();
        test::SaveScreenshot(test::GetVisibleWindows().front(), L"online-dialog");
        const std::string imageUrl = m_browser->FirstImageUrl();
        ASSERT_FALSE(imageUrl.empty());

        const test::HttpReply theme = Send("GetThemeStyleParams");
        Json::Value colours;
        ASSERT_TRUE(Json::Reader().parse(theme.body, colours));
        // The count covers the whole set, while the pattern samples one entry: a hash sign and six
        // lower-case hex digits, as in #1a2b3c.
        EXPECT_EQ(colours.size(), 30u);
        EXPECT_TRUE(std::regex_match(colours["accentRestBackgroundColor"].asString(),
                                     std::regex("#[0-9a-f]{6}")));

        Json::Value choice;
        choice["imgUrl"] = imageUrl;
        EXPECT_EQ(Send("DownLoadImage", Json::FastWriter().write(choice)).status, 200);
        // The page's reply does not show that the create dialog already has the picture. OK
        // becomes enabled once it does, and clicking earlier would hit a disabled button.
        test::WaitUntil([&] { return shown.IsEnabled(L"okButton"); }, "the image to arrive");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(theApp.m_SignatureList.Count(), 1);
    const SignatureItem& item = *theApp.m_SignatureList.m_items[0];
    EXPECT_EQ(item.m_nCreateMethod, CreateMethod::Online);
    EXPECT_FALSE(item.m_strFullImage.empty());
    // A new object reads the page back from the signature's file, so the colour proves what was
    // saved and not merely what the item holds in memory. Green is the first picture, the one
    // whose address was sent.
    const HostSignObjGuard fresh(HostSignObjNew());
    SetSignObjPage(fresh.get(), GetSignObjPath(item.m_pFullSignObj.get()),
                   HostSignObjGetPageIndex(item.m_pFullSignObj.get()));
    EXPECT_EQ(test::InkOf(HostSignObjGetBitmap(fresh.get())), test::kGreenInk);
}

// The page may send a second choice before the dialog has closed: its picture takes the place of
// the first, and one that cannot be fetched leaves the first as it was.
TEST_F(OnlineSignature, ASecondQuickChoiceReplacesThePictureOrLeavesItAsItWas)
{
    test::MessageBoxRecorder boxes;
    for (const bool secondArrives : {true, false}) {
        SCOPED_TRACE(secondArrives ? "second picture" : "missing picture");
        // The online dialog runs by itself here, without the create dialog, so the downloaded file
        // can be taken from it directly.
        CSignOnlineDlg dialog(nullptr, false, false, L"");
        DriveDialogs([&] { dialog.DoModal(); },
                     [&] {
                         m_browser->WaitForPage();
                         const std::vector<std::string> urls = m_browser->ImageUrls();
                         ASSERT_EQ(urls.size(), 2u);
                         // Replaces the id up to the next ampersand and leaves the rest of the
                         // address valid: id=1&v=2 becomes id=missing&v=2. The request therefore
                         // reaches the service and fails there.
                         const std::string missing =
                             std::regex_replace(urls[0], std::regex("id=[^&]+"), "id=missing");
                         // The two calls go straight to the dialog's page interface, so the second
                         // follows at once, before the dialog has closed for the first.
                         SignPageOwner& page = dialog;
                         page.DownloadImage(editor::FromUtf8(urls[0]));
                         page.DownloadImage(editor::FromUtf8(secondArrives ? urls[1] : missing));
                     });
        const TempFile picture = dialog.TakeDownloadedImage();
        ASSERT_TRUE(std::filesystem::exists(picture.path()));
        const HostBitmapGuard pixels(
            editor::GiveNew<HostBitmap>(editor::DecodeImageFile(picture.path())));
        // If the second picture arrives, red has replaced green and no message is shown. If it is
        // missing, green is still there and one message reports the failure.
        EXPECT_EQ(test::InkOf(pixels.get()), secondArrives ? test::kRedInk : test::kGreenInk);
        EXPECT_EQ(boxes.TakeTexts().size(), secondArrives ? 0u : 1u);
    }
}

// In company mode the page is asked for the company's own signatures, by an id that stays one value
// of its address whatever it holds.
TEST_F(OnlineSignature, ThePageIsAskedForTheCompanyByItsWholeId)
{
    // Unescaped, this id would fall apart: the ampersand would end companyId at 7 and begin a
    // second getVelmorSign, and the hash sign would cut off the rest of the address as a fragment.
    constexpr char kOddId[] = "7&getVelmorSign=1#x";
    // Replaces the fixture's account with one that has a second company under the odd id and a
    // default signature, whose caption the page is expected to show.
    m_sandbox.SetAccount(
        {.email = test::kAlexEmail,
         .companies = {{.id = "1001"}, {.id = kOddId}},
         .signaturePng = editor::EncodePng(test::SignaturePicture(test::kRedInk))});
    // So is the enterprise's.
    constexpr wchar_t kOddTenant[] = L"acme&enterpriseId=other#x";
    Profile().preferences.Set(L"TPDFServer", L"EnterpriseTenantID", kOddTenant);
    CSignOnlineDlg dialog(nullptr, false, true, editor::FromUtf8(kOddId));
    DriveDialogs([&] { dialog.DoModal(); },
                 [&] {
                     m_browser->WaitForPage();
                     const test::HttpReply page = m_browser->Get();
                     EXPECT_EQ(page.status, 200) << page.body;
                     EXPECT_NE(page.body.find("Default signature"), std::string::npos);
                     // The page's own command ends the dialog; without it DoModal would not
                     // return.
                     Send("closeWindow");
                 });
    const std::vector<test::SandboxRequest> pages = m_sandbox.Requests("/cloud/signature");
    ASSERT_FALSE(pages.empty());
    // The service sees the decoded values, so equality shows that the ids were escaped on the way
    // out. The 2 for getVelmorSign shows that the =1 inside the company id did not act as a
    // parameter.
    EXPECT_EQ(pages.back().query.at("companyId"), kOddId);
    EXPECT_EQ(pages.back().query.at("getVelmorSign"), "2");
    EXPECT_EQ(pages.back().query.at("enterpriseId"), editor::ToUtf8(kOddTenant));
    EXPECT_TRUE(pages.back().query.contains("ticket"));
}

TEST(OnlineSignatureAddress, TheTokenLeavesOnlyItsOwnParameter)
{
    // In the middle of the query the parameter goes with one ampersand, so id and v stay joined by
    // the other. At the end the ampersand before it goes too, and an address without the token is
    // unchanged.
    EXPECT_EQ(RemoveAccessToken(L"https://a/i?id=1&access-token=xyz&v=2"), L"https://a/i?id=1&v=2");
    EXPECT_EQ(RemoveAccessToken(L"https://a/i?id=1&access-token=xyz"), L"https://a/i?id=1");
    EXPECT_EQ(RemoveAccessToken(L"https://a/i?id=1"), L"https://a/i?id=1");
    // Scheme and host come back in lower case, the port is kept and the path dropped, so two
    // origins can be compared as plain strings.
    EXPECT_EQ(OriginOf(L"HTTPS://Sign.Example:8443/cloud/image?id=1"),
              L"https://sign.example:8443");
    // Other schemes, a missing host and a relative address have no usable origin and give the
    // empty string.
    for (const wchar_t* refused : {L"file:///c:/secret.png", L"ftp://a/b", L"https://", L"a/b"})
        EXPECT_EQ(OriginOf(refused), L"") << refused;
}

} // namespace

namespace {

TEST_F(OnlineSignature, TheTokenGoesToNoOtherOriginAndAFailedDownloadSaysSo)
{
    // Lets the token travel in the authorization header, which the check on the recorded request
    // looks for.
    m_sandbox.SetBearerSupported(true);
    test::MessageBoxRecorder boxes;
    const int result = RunCreateDialogOnline([&](const ShownDialog& shown) {
        shown.Click(L"initialsLabel/firstPageTextButton");
        m_browser->WaitForPage();
        const std::string& page = m_browser->Page();
        // Everything before the path is the origin: scheme, host and port.
        const std::string origin = page.substr(0, page.find("/cloud/"));
        // The same service under another name is another origin.
        std::string elsewhere = origin;
        elsewhere.replace(elsewhere.find("localhost"), 9, "127.0.0.1");
        // The first two addresses must be turned down without a request to the service. The third
        // is on the page's origin, so it is requested and fails because the image does not exist.
        for (const std::string& imageUrl :
             {elsewhere + "/cloud/image?id=1", std::string("file:///C:/windows/win.ini"),
              origin + "/cloud/image?id=no-such-image"}) {
            Json::Value choice;
            choice["imgUrl"] = imageUrl;
            Send("DownLoadImage", Json::FastWriter().write(choice));
            test::WaitUntil([&] { return !boxes.Shown().empty(); }, "the message");
            // Taking the texts empties the recorder, so each address has to produce its own single
            // message.
            EXPECT_EQ(boxes.TakeTexts(),
                      std::vector<std::wstring>{Translate(L"IDS_STR_SIGN_DOWNLOAD_FAIL")})
                << imageUrl;
        }
        // A failed download leaves the online dialog open, so the page closes it. The create
        // dialog can be used again only when it is the front window.
        Send("closeWindow");
        test::WaitUntil([&] { return test::GetVisibleWindows().front() == shown.GetWindow(); },
                        "the online dialog to close");
        // No picture has arrived, so there is nothing to accept.
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));
        shown.Click(L"cancelButton");
    });
    EXPECT_EQ(result, 0);
    // Only the request for the missing image, on the page's own origin, carried the token.
    const std::vector<test::SandboxRequest> requests = m_sandbox.Requests("/cloud/image");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query.at("id"), "no-such-image");
    EXPECT_TRUE(requests[0].headers.contains("authorization"));
}

} // namespace

namespace {

TEST_F(OnlineSignature, TheFillAndSignListSavesThePicturesOnlineFromTheOptions)
{
    test::MessageBoxRecorder boxes;
    // The account starts with pictures of its own, so the upload is measured as a difference: two
    // before, three after.
    const size_t before = m_sandbox.CloudImages(test::kAlexEmail).size();
    CreateSignatureDlg dialog(false, false, -1, nullptr, false);
    int result = -1;
    DriveDialogs([&] { result = dialog.DoModal(); },
                 [&] {
                     const ShownDialog shown = WaitForDialog(L"CreateSignatureDlg");
                     shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
                     shown.Click(L"OptionsButton");
                     const ShownDialog options = WaitForDialog(L"optionsdlg");
                     ASSERT_TRUE(options.IsVisible(L"checkSaveOnline"));
                     options.Click(L"checkSaveOnline");
                     options.Click(L"okBtn");
                     // OK uploads the pictures but leaves the options open, so they need their own
                     // Cancel. Cancelling both dialogs afterwards does not take the upload back.
                     EXPECT_TRUE(options.IsOpen());
                     EXPECT_EQ(boxes.TakeTexts(), std::vector<std::wstring>{
                                                      Translate(L"IDS_STR_SIGN_UPLOAD_SUCCESS")});
                     options.Click(L"celBtn");
                     shown.Click(L"cancelButton");
                 });
    EXPECT_EQ(result, 0);
    g_bServiceMode = true;
    EXPECT_EQ(m_sandbox.CloudImages(test::kAlexEmail).size(), before + 1);
}

// A picture larger than the blocks that the file is read in arrives whole.
TEST_F(OnlineSignature, ALargePictureGoesToTheAccountWhole)
{
    // Noise hardly compresses, so the PNG stays close to the raw 700 x 500 x 4 = 1,400,000 bytes,
    // above the 1,048,577 that the check below requires.
    editor::Bitmap noise(700, 500, kBitmapArgb);
    uint32_t seed = 12345;
    for (int y = 0; y < noise.Height(); ++y) {
        uint8_t* row = noise.Row(y);
        // Runs over the bytes of the row, not its pixels, so all channels are filled, alpha
        // included.
        for (int x = 0; x < noise.Pitch(); ++x) {
            // A linear congruential generator with a fixed seed, so each run builds the same
            // picture. Unsigned overflow wraps by definition, and the shift skips the low bits,
            // which repeat after short periods.
            seed = seed * 1103515245 + 12345;
            row[x] = static_cast<uint8_t>(seed >> 16);
        }
    }
    const std::string png = editor::EncodePng(noise);
    // Guards the test itself: a smaller file might fit in one block and prove nothing about
    // joining them.
    ASSERT_GT(png.size(), 1024u * 1024u + 1);
    const test::Path file = test::WriteBytes(m_folder / L"large.png", png);
    ASSERT_TRUE(UploadSignatureImageFile(file.wstring()));
    const std::vector<std::string> images = m_sandbox.CloudImages(test::kAlexEmail);
    ASSERT_FALSE(images.empty());
    // Compared inside EXPECT_TRUE so that a failure does not print more than a megabyte of bytes.
    // The new upload is the last in the account's list.
    EXPECT_TRUE(images.back() == png);
}

} // namespace

namespace {

// The picture is fetched while the dialog waits without repainting, so a reply that never comes
// must not keep the editor for ever: it ends as a failed download, and the page can choose again.
TEST_F(OnlineSignature, AStalledPictureEndsAsAFailedDownloadAndThePageMayChooseAgain)
{
    test::MessageBoxRecorder boxes;
    // Stalls the first picture request; the second one below is answered.
    m_sandbox.Hold("/cloud/image");
    CSignOnlineDlg dialog(nullptr, false, false, L"");
    DriveDialogs([&] { dialog.DoModal(); },
                 [&] {
                     m_browser->WaitForPage();
                     test::WaitUntil([] { return !test::GetVisibleWindows().empty(); },
                                     "the dialog to show");
                     // The handle is kept so that the test can tell later whether this very window
                     // is still shown or has been destroyed.
                     const HWND window = test::GetVisibleWindows().front();
                     Json::Value choice;
                     choice["imgUrl"] = m_browser->FirstImageUrl();
                     // Send comes back only after the dialog has given up on the picture, so the
                     // time around it measures how long the editor was blocked.
                     const auto started = std::chrono::steady_clock::now();
                     Send("DownLoadImage", Json::FastWriter().write(choice));
                     const auto waited = std::chrono::steady_clock::now() - started;
                     EXPECT_LT(waited, std::chrono::seconds(20));
                     EXPECT_EQ(boxes.TakeTexts(),
                               std::vector<std::wstring>{Translate(L"IDS_STR_SIGN_DOWNLOAD_FAIL")});
                     test::Settle();
                     EXPECT_TRUE(IsWindowVisible(window));

                     // The same choice again: this time the picture arrives and the dialog closes
                     // by itself.
                     Send("DownLoadImage", Json::FastWriter().write(choice));
                     test::WaitUntil([&] { return !IsWindow(window); }, "the dialog to close");
                 });
    // One request that stalled and one that was answered, so the second choice really went to the
    // service again.
    EXPECT_EQ(m_sandbox.Requests("/cloud/image").size(), 2u);
    const TempFile picture = dialog.TakeDownloadedImage();
    ASSERT_TRUE(std::filesystem::exists(picture.path()));
    const HostBitmapGuard pixels(
        editor::GiveNew<HostBitmap>(editor::DecodeImageFile(picture.path())));
    EXPECT_EQ(test::InkOf(pixels.get()), test::kGreenInk);
    EXPECT_TRUE(boxes.TakeTexts().empty());
}

} // namespace

namespace {

// While the page is open in the browser, the online window only waits. Escape leaves it as its
// close button does, and takes the create dialog beneath with it in neither case.
TEST_F(OnlineSignature, EscapeLeavesTheWaitingWindowAsItsCloseButtonDoes)
{
    // Each way has a name for the failure trace and an action. SC_CLOSE is the command a title
    // bar's close button issues; it is posted, so the script goes on at once and waits for the
    // window to go.
    const std::pair<const char*, std::function<void(HWND)>> ways[] = {
        {"close button", [](HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Escape", [](HWND) { test::PressKeyAtFocus(VK_ESCAPE); }},
    };
    const int result = RunCreateDialogOnline([&](const ShownDialog& shown) {
        for (const auto& [way, leave] : ways) {
            SCOPED_TRACE(way);
            shown.Click(L"signatureLabel/firstPageTextButton");
            // The online window is known by being in front without being the create dialog.
            test::WaitUntil([&] { return test::GetVisibleWindows().front() != shown.GetWindow(); },
                            "the online window");
            const HWND online = test::GetVisibleWindows().front();
            // The Escape key goes to whatever has the focus, so the focus must be inside the
            // online window. Otherwise the key could close the create dialog and the test would
            // blame the wrong window.
            ASSERT_EQ(GetAncestor(GetFocus(), GA_ROOT), online);
            leave(online);
            test::WaitUntil([&] { return !IsWindow(online); }, "it to close");
            EXPECT_TRUE(shown.IsOpen());
            EXPECT_EQ(test::GetVisibleWindows().front(), shown.GetWindow());
        }
        // Leaving without a choice brings no picture, so OK stays disabled and the list remains
        // empty.
        EXPECT_FALSE(shown.IsEnabled(L"okButton"));
        shown.Click(L"cancelButton");
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(theApp.m_SignatureList.Count(), 0);
}

} // namespace
