// The built plug-in's buttons, one table for all: each has its picture, its tip and its enable
// rule; each command sends its usage event also when the service refuses it; and the editor may be
// closed while a command waits for the service.

#include "platform/editor/core/strings.h"
#include "platform/editor/frame/canvas.h"
#include "platform/editor/ribbon/ribbon.h"
#include "tests/support/account_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pdf_files.h"
#include "tests/support/usage_events.h"
#include "tests/support/window_driver.h"

#include <set>
#include <sstream>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Commands ask for a token here; the tests make this path fail, or hold its answer, to stop them
// midway.
constexpr char kTokenPath[] = "/api/v1/oauth2/access_token";
constexpr char kUploadPath[] = "/api/folders/createfolder";

struct ButtonCase {
    const char* name;
    bool enabledWithoutDocument;
    bool enabledWithDocument;
    // True unless a row says otherwise, so only Switch Account, the one small button, gives a
    // fourth value.
    bool large = true;
};

// Apply All waits for placed signatures; Request signatures for a document to send.
constexpr ButtonCase kButtons[] = {
    {"Velmor_Sign_Manage_Sign", true, true},
    {"Velmor_Sign_Apply_All_Sign", false, false},
    {"Velmor_Sign_Panel_Request", false, true},
    {"Velmor_Sign_Panel_Send_in_Bulk", true, true},
    {"Velmor_Sign_Panel_Create_Online_Form", true, true},
    {"Velmor_Sign_Panel_Status", true, true},
    {"Velmor_Sign_Panel_Add_ESign_Branding", true, true},
    {"Velmor_Sign_Switch_Account", true, true, false},
};

bool IsTranslated(const std::wstring& text)
{
    // A text that still begins with IDS_ is the name of a string and not its translation.
    return !text.empty() && !text.starts_with(L"IDS_");
}

class RibbonButtons : public test::SignedInTest {
protected:
    RibbonButtons()
    {
        Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
        // The account starts with company 1001 in the cache; the test of switching accounts
        // expects to find the same one there after the switch was broken off.
        CacheCompany(test::kAlexEmail, "1001", 2);
    }

    // The plug-in's own buttons, the borrowed ones and the gallery left out.
    static std::vector<std::string> PluginButtons(const test::ShownFrame& window)
    {
        const editor::RibbonCategory* category = editor::FindNamed(
            window.Frame().GetRibbon().Categories(), "Ribbon_Category_Velmor_Sign");
        // Names are gathered panel by panel in the order of the ribbon, and the caller compares
        // them in order, so moving a button fails the test as surely as losing one.
        std::vector<std::string> names;
        for (const editor::RibbonPanel* panel : category->panels) {
            for (const editor::RibbonElement* element : panel->elements) {
                if (element->name.starts_with("Velmor_Sign") && !element->gallery)
                    names.push_back(element->name);
            }
        }
        return names;
    }
};

TEST_F(RibbonButtons, EachHasItsPictureTipKeyAndEnableRule)
{
    StartBuiltPlugin();
    const test::ShownFrame window;
    std::vector<std::string> expected;
    for (const ButtonCase& button : kButtons)
        expected.push_back(button.name);
    // Compared before the loop, which looks up only the buttons of the table and would not notice
    // an additional one.
    EXPECT_THAT(PluginButtons(window), ElementsAreArray(expected));

    std::set<std::wstring> keyTips;
    for (const ButtonCase& button : kButtons) {
        SCOPED_TRACE(button.name);
        const editor::RibbonElement& element = window.Element(button.name);
        EXPECT_TRUE(IsTranslated(element.title)) << editor::ToUtf8(element.title);
        EXPECT_EQ(element.tipTitle, element.title);
        EXPECT_TRUE(IsTranslated(element.tipDescription));
        EXPECT_FALSE(element.keyTip.empty());
        // The set refuses a key tip it already holds, so the second of two buttons sharing one
        // fails here.
        EXPECT_TRUE(keyTips.insert(element.keyTip).second) << "a key tip of its own";
        EXPECT_FALSE(editor::Icon(element.largeIcon, 32).Empty());
        EXPECT_FALSE(editor::Icon(element.smallIcon, 16).Empty());
        EXPECT_EQ(element.large, button.large);
        // No document is open yet; the other column of the table is checked after the lease is
        // opened.
        EXPECT_EQ(window.IsEnabled(button.name), button.enabledWithoutDocument);
    }

    window.Open(test::WriteTextPdf(m_folder / L"lease.pdf", {"Lease"}));
    for (const ButtonCase& button : kButtons)
        EXPECT_EQ(window.IsEnabled(button.name), button.enabledWithDocument) << button.name;
    // A change to the document alone must not enable Apply All, which depends on placed
    // signatures.
    window.Document().SetModified();
    EXPECT_FALSE(window.IsEnabled("Velmor_Sign_Apply_All_Sign")) << "nothing placed to apply";
}

TEST_F(RibbonButtons, EachCommandSendsItsEventWhenTheServiceRefusesIt)
{
    struct CommandCase {
        const char* button;
        const char* event;
    };
    constexpr CommandCase kCommands[] = {
        {"Velmor_Sign_Panel_Request", "VelmorSign_RequestSignatures"},
        {"Velmor_Sign_Panel_Status", "VelmorSign_AgreementStatus"},
        {"Velmor_Sign_Panel_Send_in_Bulk", "VelmorSign_SendInBulk"},
        {"Velmor_Sign_Panel_Create_Online_Form", "VelmorSign_CreateOnlineForm"},
        {"Velmor_Sign_Panel_Add_ESign_Branding", "VelmorSign_AddEsignBranding"},
    };
    // Both paths fail for every request and not just the first, so a command that tries again is
    // refused as well.
    m_sandbox.Script({.path = kTokenPath, .times = test::SandboxScript::kForEver, .fault = "500"});
    m_sandbox.Script({.path = kUploadPath, .times = test::SandboxScript::kForEver, .fault = "500"});
    StartBuiltPlugin();
    const test::ShownFrame window;
    window.Open(test::WriteTextPdf(m_folder / L"lease.pdf", {"Lease"}));
    test::MessageBoxRecorder boxes;
    // Grows with each command, because the recorded events are compared from the beginning: after
    // the third command exactly three are expected, in the order of the clicks. An event that is
    // missing, sent twice or out of order fails at the command that caused it.
    std::vector<std::string> events;
    for (const CommandCase& command : kCommands) {
        SCOPED_TRACE(command.button);
        window.Click(command.button);
        events.push_back(command.event);
        EXPECT_THAT(test::UsageEvents(Profile()), ElementsAreArray(events));
        // Taking the texts also empties the recorder, so each command answers for its own box
        // only.
        EXPECT_EQ(boxes.TakeTexts().size(), 1u) << "the refusal is told once";
        // A command may disable the frame while it works; it has to be usable again even after a
        // refusal.
        EXPECT_TRUE(IsWindowEnabled(window.Frame().Hwnd()));
        // A refused command must neither open another tab nor close the document.
        EXPECT_THAT(window.TabTitles(), ElementsAre(L"lease.pdf"));
    }

    // The manager closed without a change.
    test::DriveDialogs([&] { window.Click("Velmor_Sign_Manage_Sign"); },
                       [] { test::WaitForDialog(L"StyleManageDlg").Close(); });
    // The event is due for opening the manager, even though nothing was changed in it.
    events.push_back("VelmorSign_ManageSignatures");
    EXPECT_THAT(test::UsageEvents(Profile()), ElementsAreArray(events));
    EXPECT_TRUE(boxes.TakeTexts().empty());
}

TEST_F(RibbonButtons, ClosingTheEditorWhileSwitchingAccountEndsCleanly)
{
    constexpr char kCompaniesPath[] = "/cloud/user";
    m_sandbox.SetAccount(
        {.email = test::kAlexEmail, .companies = {{.id = "1001"}, {.id = "1002", .plan = "Team"}}});
    // The first switch waits for the companies that start-up fetches, so that fetch is held from
    // the start: were it over before the click, the switch would ask at once.
    m_sandbox.Hold(kCompaniesPath);
    StartBuiltPlugin();
    const test::ShownFrame window;
    test::MessageBoxRecorder boxes;
    // Reads the preference anew at each call, so it gives the value after the switch; a missing
    // one becomes an empty text and fails the comparison.
    const auto cached = [&] {
        return Profile()
            .preferences.Get(L"VelmorSign\\Cache\\alex.morgan@example.com", L"CompanyId")
            .value_or(L"");
    };
    // The click does not return while the command waits, so the second function does its work
    // during that wait.
    test::DriveDialogs([&] { window.Click("Velmor_Sign_Switch_Account"); },
                       [&] {
                           // The command holds the window while it waits.
                           test::WaitUntil(
                               [&] {
                                   // Both signs are needed. The request may be the one from
                                   // start-up, sent before the click, and only the disabled frame
                                   // shows that the command itself is now waiting.
                                   return !IsWindowEnabled(window.Frame().Hwnd()) &&
                                          !m_sandbox.Requests(kCompaniesPath).empty();
                               },
                               "the companies");
                           // What the editor's window sends when it closes.
                           PostQuitMessage(0);
                       });
    // Released only after the click has returned, so the command must have ended without the
    // answer it was waiting for.
    m_sandbox.Release();
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre());
    // With two companies on the account there would be a choice to offer, but a closing editor
    // must not ask for it.
    EXPECT_FALSE(test::IsDialogOpen(L"ChooseUserDlg"));
    EXPECT_TRUE(IsWindowEnabled(window.Frame().Hwnd()));
    EXPECT_EQ(cached(), L"1001");
}

} // namespace

namespace {

struct WaitingCase {
    const char* button;
    const char* event;
};

// Takes the sandbox, the signed-in account and the cached company from the base fixture, and adds
// the button and its event as the parameter.
class CommandWaitingForTheService : public RibbonButtons,
                                    public testing::WithParamInterface<WaitingCase> {};

TEST_P(CommandWaitingForTheService, EndsCleanlyWhenTheEditorCloses)
{
    StartBuiltPlugin();
    const test::ShownFrame window;
    window.Open(test::WriteTextPdf(m_folder / L"lease.pdf", {"Lease"}));
    test::MessageBoxRecorder boxes;
    // Held only once the plug-in has started and the document is open, so that neither has to wait
    // for a token.
    m_sandbox.Hold(kTokenPath);
    // Start-up may have asked for a token already. If it did so once, this is 1, and the wait
    // below ends at the second request, which is the command's.
    const size_t before = m_sandbox.Requests(kTokenPath).size();
    test::DriveDialogs([&] { window.Click(GetParam().button); },
                       [&] {
                           test::WaitUntil(
                               [&] { return m_sandbox.Requests(kTokenPath).size() > before; },
                               "the token");
                           // The quit message goes to the queue of the calling thread, so this
                           // step must run on the thread whose command is waiting.
                           PostQuitMessage(0);
                       });
    m_sandbox.Release();
    // Closing the editor is no refusal by the service, so no box may appear, unlike in the test
    // where the service fails.
    EXPECT_THAT(boxes.TakeTexts(), ElementsAre());
    EXPECT_THAT(window.TabTitles(), ElementsAre(L"lease.pdf"));
    EXPECT_TRUE(IsWindowEnabled(window.Frame().Hwnd()));
    // Exactly one event, although the service never answered the command while it ran.
    EXPECT_THAT(test::UsageEvents(Profile()), ElementsAre(GetParam().event));
}

// The cases are named by their position, from
// RibbonButtons/CommandWaitingForTheService.EndsCleanlyWhenTheEditorCloses/0 for the status to /3
// for the branding; a new row is best added at the end, so that these names stay the same.
INSTANTIATE_TEST_SUITE_P(
    RibbonButtons, CommandWaitingForTheService,
    testing::Values(
        WaitingCase{"Velmor_Sign_Panel_Status", "VelmorSign_AgreementStatus"},
        WaitingCase{"Velmor_Sign_Panel_Send_in_Bulk", "VelmorSign_SendInBulk"},
        WaitingCase{"Velmor_Sign_Panel_Create_Online_Form", "VelmorSign_CreateOnlineForm"},
        WaitingCase{"Velmor_Sign_Panel_Add_ESign_Branding", "VelmorSign_AddEsignBranding"}));

} // namespace
