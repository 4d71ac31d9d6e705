// The built plug-in's commands on the account: Switch account among several companies, the
// landing pages that open in the browser, and the signature manager from the ribbon.

#include "platform/editor/core/strings.h"
#include "platform/editor/extensions/browser/browser_panes.h"
#include "platform/editor/ribbon/ribbon.h"
#include "platform/sdk/ribbon.h"
#include "tests/support/account_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/http.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pdf_files.h"
#include "tests/support/stored_signatures.h"
#include "tests/support/usage_events.h"
#include "tests/support/window_driver.h"

#include <sstream>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Clicks the built plug-in's ribbon commands in a shown editor window, with the sandbox as the
// service, and judges them by what a user or the service would see: message boxes, tabs, opened
// addresses, requests and usage events. The fixtures set preferences, and where needed the
// account, in their constructors, because the tests load the plug-in only after that.
// AccountCommands follows pages that leave the editor through the shell, which CatchWebAddresses
// diverts into the registry for OpenedAddress to read. WebTabCommands follows pages shown in tabs
// by replacing the editor's openInBrowser.
constexpr char kSwitchButton[] = "Velmor_Sign_Switch_Account";
constexpr char kTokenPath[] = "/api/v1/oauth2/access_token";

// The meeting point of the two functions below: reg.exe writes the address under this key, and
// OpenedAddress reads it from there.
constexpr wchar_t kOpenedKey[] = L"Software\\VelmorSignTests";

// Has the shell hand every web address to reg.exe, which keeps it in the registry: the test's
// browser.
void CatchWebAddresses()
{
    // The shell puts the address in place of %1. The /f makes reg.exe overwrite an earlier value
    // without asking, as there is nobody to answer it.
    const std::wstring command = L"C:\\windows\\system32\\reg.exe add HKCU\\" +
                                 std::wstring(kOpenedKey) + L" /v Opened /d \"%1\" /f";
    for (const wchar_t* scheme : {L"Software\\Classes\\https", L"Software\\Classes\\http"}) {
        for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            const std::wstring key = std::wstring(scheme) + L"\\shell\\open\\command";
            // The size is in bytes and includes the terminating zero, hence the plus one and the
            // factor.
            RegSetKeyValueW(root, key.c_str(), nullptr, REG_SZ, command.c_str(),
                            static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
            // The shell takes a key for an address scheme by the presence of this value, so it can
            // be empty; its one wchar_t is the terminating zero.
            RegSetKeyValueW(root, scheme, L"URL Protocol", REG_SZ, L"", sizeof(wchar_t));
        }
    }
    // Removes what an earlier test left, so that OpenedAddress stays empty until a new address
    // arrives.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kOpenedKey, L"Opened");
}

// What the browser was given; empty before.
std::string OpenedAddress()
{
    wchar_t text[4096]{};
    // In bytes, as RegGetValueW expects. A value that is missing, or too long for the buffer,
    // makes the call fail and reads as no address.
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kOpenedKey, L"Opened", RRF_RT_REG_SZ, nullptr, text,
                     &size) != ERROR_SUCCESS)
        return {};
    std::string address;
    // Narrowing character by character keeps an address whole as long as it is plain ASCII.
    for (const wchar_t* c = text; *c; ++c)
        address += static_cast<char>(*c);
    return address;
}

class AccountCommands : public test::SignedInTest {
protected:
    AccountCommands()
    {
        Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
        m_sandbox.SetAccount({.email = test::kAlexEmail,
                              .companies = {{.id = "1001"}, {.id = "1002", .plan = "Team"}}});
        // Starts the user off with 1001, the first of the two companies, so that a switch to 1002
        // shows in CachedCompany.
        CacheCompany(test::kAlexEmail, "1001", 2);
    }

    // Call it only while m_window holds a window; the panel belongs to that window's ribbon, so
    // the reference must not be kept beyond it.
    const editor::RibbonPanel& Panel(const char* name) const
    {
        const editor::RibbonCategory* category = editor::FindNamed(
            m_window->Frame().GetRibbon().Categories(), "Ribbon_Category_Velmor_Sign");
        return *editor::FindNamed(category->panels, name);
    }

    // Reads the preferences anew on each call, so it shows what the last command left there; empty
    // when nothing is cached.
    std::wstring CachedCompany()
    {
        return Profile()
            .preferences.Get(L"VelmorSign\\Cache\\alex.morgan@example.com", L"CompanyId")
            .value_or(L"");
    }

    // Optional, so that a test can load the plug-in first and show the window afterwards.
    std::optional<test::ShownFrame> m_window;
};

// The steps build on one another: the company chosen first must survive a repeated and a failed
// switch, and is then the one that the token and the landing page must name.
TEST_F(AccountCommands, SwitchingActsForTheChosenCompanyAndItsPagesOpenInTheBrowser)
{
    StartBuiltPlugin();
    m_window.emplace();
    EXPECT_TRUE(Panel("Velmor_Sign_Panel_Switch_Accounts").visible);
    EXPECT_TRUE(m_window->IsEnabled(kSwitchButton));

    test::MessageBoxRecorder boxes;
    test::DriveDialogs([&] { m_window->Click(kSwitchButton); },
                       [] {
                           const auto chooser = test::WaitForDialog(L"ChooseUserDlg");
                           const auto label = chooser.Find(L"AccountLabel").GetWindowRect();
                           const auto list = chooser.Find(L"").ScreenToClient(label);
                           // The label's height is taken as four rows, and the click goes to the
                           // middle of the second. For a height of 100 a row is 25, and the click
                           // lands 25 + 12 = 37 below the top, between 25 and 50.
                           const int row = list.Height() / 4;
                           chooser.ClickAt(L"", {list.Center().x, list.top + row + row / 2});
                           chooser.Click(L"okButton");
                       });
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(HasSubstr(L"switched")));
    EXPECT_EQ(CachedCompany(), L"1002");
    // A modal dialog disables its owner, so this shows that the window was given back to the user.
    EXPECT_TRUE(IsWindowEnabled(m_window->Frame().Hwnd()));

    // Switching to the same company again says nothing.
    test::DriveDialogs([&] { m_window->Click(kSwitchButton); },
                       [] { test::WaitForDialog(L"ChooseUserDlg").Click(L"okButton"); });
    // The dialog was accepted untouched, so the row it had selected by itself must be the company
    // already in use.
    EXPECT_TRUE(boxes.TakeTexts().empty());
    EXPECT_EQ(CachedCompany(), L"1002");

    // A switch that cannot fetch the companies is no success.
    m_sandbox.Fail("/cloud/user", "500", 5);
    // No dialog script goes with this click, because without the companies there is nothing to
    // choose from.
    m_window->Click(kSwitchButton);
    // Leaves open how many boxes come up and what they say, as long as none of them speaks of a
    // switch.
    for (const std::wstring& text : boxes.TakeTexts())
        EXPECT_THAT(text, testing::Not(HasSubstr(L"switched")));
    EXPECT_EQ(CachedCompany(), L"1002");
    EXPECT_TRUE(IsWindowEnabled(m_window->Frame().Hwnd()));
    // The remaining steps need a working service again.
    m_sandbox.ClearScripts();

    CatchWebAddresses();
    m_window->Click("Velmor_Sign_Panel_Send_in_Bulk");
    const auto tokens = m_sandbox.Requests(kTokenPath);
    // back() on an empty vector is undefined, so the test has to stop here when no token was
    // requested.
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back().companyId, "1002");

    std::string address;
    // Another process writes the address, some time after the click, so messages are pumped until
    // it is there. The condition also assigns, which leaves the address in the variable for the
    // checks below.
    ASSERT_TRUE(test::PumpUntil([&] { return !(address = OpenedAddress()).empty(); }));
    EXPECT_TRUE(address.starts_with(m_sandbox.Origin() + "/landingpage?")) << address;
    // Fetched the way a browser would, which shows that the service accepts the address and for
    // which company.
    const test::HttpReply page = test::HttpGet(address);
    EXPECT_EQ(page.status, 200);
    EXPECT_THAT(page.body, HasSubstr("Send in bulk"));
    EXPECT_THAT(page.body, HasSubstr("company 1002"));
    // The list is exact, so it also says that the three clicks on the switch button sent no event.
    EXPECT_THAT(test::UsageEvents(Profile()), ElementsAre("VelmorSign_SendInBulk"));
}

// After the first switch the companies are fetched anew, and the user is asked even when only one
// is left, so that no company is taken without a word.
TEST_F(AccountCommands, ALaterSwitchAsksEvenAboutASingleCompany)
{
    StartBuiltPlugin();
    m_window.emplace();
    const test::MessageBoxRecorder boxes;
    test::DriveDialogs([&] { m_window->Click(kSwitchButton); },
                       [] { test::WaitForDialog(L"ChooseUserDlg").Click(L"okButton"); });

    // The account loses 1001, the company cached at the start, between the two switches.
    m_sandbox.SetAccount({.email = test::kAlexEmail, .companies = {{.id = "1002"}}});
    test::DriveDialogs([&] { m_window->Click(kSwitchButton); },
                       [] { test::WaitForDialog(L"ChooseUserDlg").Click(L"okButton"); });
    // Accepting the dialog untouched can give 1002 only if the companies were fetched again and
    // the dialog offered the one that is left.
    EXPECT_EQ(CachedCompany(), L"1002");
}

TEST_F(AccountCommands, AddBrandingOpensItsLandingPageForTheCachedCompany)
{
    StartBuiltPlugin();
    m_window.emplace();
    // Has to come before the click, because the shell looks up the command when the address is
    // opened.
    CatchWebAddresses();
    m_window->Click("Velmor_Sign_Panel_Add_ESign_Branding");
    std::string address;
    ASSERT_TRUE(test::PumpUntil([&] { return !(address = OpenedAddress()).empty(); }));
    const test::HttpReply page = test::HttpGet(address);
    EXPECT_EQ(page.status, 200);
    EXPECT_THAT(page.body, HasSubstr("E-sign branding"));
    EXPECT_THAT(page.body, HasSubstr("company 1001"));
    EXPECT_THAT(test::UsageEvents(Profile()), ElementsAre("VelmorSign_AddEsignBranding"));
}

TEST_F(AccountCommands, ALandingPageThatTheServiceRefusesShowsItsReasonAndSendsTheEvent)
{
    // Set before the plug-in starts, so that it cannot already hold a token when the button is
    // clicked.
    m_sandbox.Fail(kTokenPath, "500", 10);
    StartBuiltPlugin();
    m_window.emplace();
    test::MessageBoxRecorder boxes;
    m_window->Click("Velmor_Sign_Panel_Create_Online_Form");
    // One box for the whole command, even if the token was asked for more than once.
    EXPECT_EQ(boxes.TakeTexts().size(), 1u);
    EXPECT_TRUE(IsWindowEnabled(m_window->Frame().Hwnd()));
    EXPECT_THAT(test::UsageEvents(Profile()), ElementsAre("VelmorSign_CreateOnlineForm"));
}

} // namespace

namespace {

class WebTabCommands : public test::SignedInTest {
protected:
    WebTabCommands()
    {
        Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
        // Records the address in place of loading it, without the part from the # on. When there
        // is no #, find gives npos and substr keeps the whole address.
        Editor().Get<editor::BrowserPanes>().openInBrowser = [this](const std::wstring& url) {
            m_opened.push_back(editor::ToUtf8(url.substr(0, url.find(L'#'))));
        };
    }

    // In the order of opening, so index 0 belongs to the first command of a test and index 1 to
    // the second.
    std::vector<std::string> m_opened;
};

TEST_F(WebTabCommands, RequestSignaturesSendsTheDocumentAndAgreementStatusListsIt)
{
    const test::Path document = test::WriteTextPdf(m_folder / L"lease.pdf", {"Lease"});
    StartBuiltPlugin();
    const test::ShownFrame window;
    window.Open(document);
    EXPECT_TRUE(window.IsEnabled("Velmor_Sign_Panel_Request"));

    window.Click("Velmor_Sign_Panel_Request");
    EXPECT_THAT(window.TabTitles(), ElementsAre(L"lease.pdf", L"Request Signatures"));
    window.SaveScreenshot(L"WebTab-request");
    // Stops the test when nothing was opened, since m_opened[0] is read from here on.
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_TRUE(m_opened[0].starts_with(m_sandbox.Origin() + "/sending?session=")) << m_opened[0];
    EXPECT_THAT(m_opened[0], HasSubstr("&lang=en-US"));
    const test::HttpReply session = test::HttpGet(m_opened[0]);
    EXPECT_EQ(session.status, 200);
    EXPECT_THAT(session.body, HasSubstr("<b>lease</b> has been uploaded"));
    ASSERT_EQ(m_sandbox.Envelopes().size(), 1u);
    // The user sends it from the page.
    const size_t at = m_opened[0].find("session=") + 8;
    const std::string token = m_opened[0].substr(at, m_opened[0].find('&', at) - at);
    // Plays the user's part on the page by posting its form; %40 is the @ in form encoding.
    EXPECT_EQ(test::HttpPost(m_sandbox.Origin() + "/sending",
                             "session=" + token + "&email=sam%40example.com",
                             {{"Content-Type", "application/x-www-form-urlencoded"}})
                  .status,
              200);

    // From the Home category too, in a tab of its own.
    window.Click("Home_VelmorSignature_AgreementStatus");
    EXPECT_THAT(window.TabTitles(),
                ElementsAre(L"lease.pdf", L"Request Signatures", L"Agreement Status"));
    ASSERT_EQ(m_opened.size(), 2u);
    EXPECT_TRUE(m_opened[1].starts_with(m_sandbox.Origin() + "/documentsList?accessToken="));
    const test::HttpReply list = test::HttpGet(m_opened[1]);
    EXPECT_EQ(list.status, 200);
    // The document uploaded by the first command and the recipient posted above must both be
    // listed, which ties the two commands together.
    EXPECT_THAT(list.body, HasSubstr(">lease</a>"));
    EXPECT_THAT(list.body, HasSubstr("sam@example.com"));

    // The last tab goes first, because closing tab 1 would move tab 2 into its place.
    window.CloseTab(2);
    window.CloseTab(1);
    EXPECT_THAT(window.TabTitles(), ElementsAre(L"lease.pdf"));
    EXPECT_THAT(test::UsageEvents(Profile()),
                ElementsAre("VelmorSign_RequestSignatures", "VelmorSign_AgreementStatus"));
}

TEST_F(WebTabCommands, AChangedDocumentIsSentOnlyOnceSaved)
{
    const test::Path document = test::WriteTextPdf(m_folder / L"lease.pdf", {"Lease"});
    StartBuiltPlugin();
    const test::ShownFrame window;
    window.Open(document);
    // Set after the opening, so that the document counts as changed although its text is still
    // that of the file.
    window.Document().SetModified();
    test::MessageBoxRecorder boxes;
    // Given ahead of the click, because the question comes up while the command is still running.
    boxes.Answer(IDNO);
    window.Click("Velmor_Sign_Panel_Request");
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(HasSubstr(L"must be saved")));
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(m_sandbox.Envelopes().empty());
    // The command counts as used even though the user turned it down.
    EXPECT_THAT(test::UsageEvents(Profile()), ElementsAre("VelmorSign_RequestSignatures"));
}

TEST_F(WebTabCommands, AnEncryptedDocumentIsRefusedBeforeTheService)
{
    const test::Path document =
        test::EncryptPdf(test::WriteTextPdf(m_folder / L"locked.pdf", {"Lease"}), "");
    StartBuiltPlugin();
    const test::ShownFrame window;
    window.Open(document);
    test::MessageBoxRecorder boxes;
    window.Click("Velmor_Sign_Panel_Request");
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre(HasSubstr(L"encrypted or restricted")));
    // The refusal must come from the plug-in itself, with nothing uploaded; the usage event is
    // sent all the same.
    EXPECT_TRUE(m_sandbox.Requests("/api/folders/createfolder").empty());
    EXPECT_TRUE(m_opened.empty());
    EXPECT_THAT(test::UsageEvents(Profile()), ElementsAre("VelmorSign_RequestSignatures"));
}

TEST_F(WebTabCommands, ClosingTheEditorDuringTheUploadEndsTheRequestQuietly)
{
    constexpr char kUploadPath[] = "/api/folders/createfolder";
    const test::Path document = test::WriteTextPdf(m_folder / L"lease.pdf", {"Lease"});
    StartBuiltPlugin();
    const test::ShownFrame window;
    window.Open(document);
    test::MessageBoxRecorder boxes;
    // Held before the click, so that the command is sure to be waiting for its reply when the
    // script acts.
    m_sandbox.Hold(kUploadPath);
    test::DriveDialogs([&] { window.Click("Velmor_Sign_Panel_Request"); },
                       [&] {
                           // Quitting before the request is in would end a command that had not
                           // reached the service yet, which is another case.
                           test::WaitUntil([&] { return !m_sandbox.Requests(kUploadPath).empty(); },
                                           "the upload");
                           // What the editor's window sends when it closes.
                           PostQuitMessage(0);
                       });
    // The test's loop has taken the quit.
    m_sandbox.Release();
    // The held reply is free to arrive now, and no tab, page or message box may come of it.
    EXPECT_THAT(window.TabTitles(), ElementsAre(L"lease.pdf"));
    EXPECT_TRUE(m_opened.empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_THAT(test::UsageEvents(Profile()), ElementsAre("VelmorSign_RequestSignatures"));
}

} // namespace
