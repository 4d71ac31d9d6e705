// Apply All signs the placements through the host's save, after the check of what in the document
// can still change.

#include "commands/cus_tool_tip_dlg.h"
#include "commands/presign_check.h"
#include "platform/sdk/frame.h"
#include "platform/sdk/preferences.h"
#include "plugin/app/app.h"
#include "plugin/base/sign_gallery.h"
#include "tests/signing/signed_save_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"

namespace {

using testing::ElementsAre;

class ApplyAll : public SignedSaveTest {};

// Follows the button through its states: off without a placement, on with one, off in modes 1 to
// 5, on again in the normal mode, and off once the signing has used the placement up.
TEST_F(ApplyAll, SignsThePlacementsAndIsOffWhenThereAreNone)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"apply.pdf", {"One"});
    OpenDocument(file);
    EXPECT_FALSE(m_window->IsEnabled(kApplyAllElement));
    Place({{0, 300, 500}});
    ASSERT_TRUE(m_window->IsEnabled(kApplyAllElement));
    // Nor while the editor shows the document in one of its restricted modes.
    for (const int mode : {1, 2, 3, 4, 5}) {
        m_window->Document().mode = mode;
        EXPECT_FALSE(m_window->IsEnabled(kApplyAllElement)) << mode;
    }
    // Must come before the click, as the button is still off in the last mode tried.
    m_window->Document().mode = kDocModeNormal;
    // The first placement points the balloon at the button, which puts it away.
    ASSERT_TRUE(theApp.m_pTipDlg->IsWindowVisible());

    m_window->Click(kApplyAllElement);
    // Checked before any messages are pumped, so it is the click itself that hides the balloon.
    EXPECT_FALSE(theApp.m_pTipDlg->IsWindowVisible());
    test::PumpMessages();
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    EXPECT_TRUE(PassesQpdf(file));
    EXPECT_THAT(Verdicts(file), ElementsAre("Signature is Valid.", "Certificate is Trusted."));
    // The signed file is shown in its place, with nothing left to apply.
    EXPECT_EQ(PlacementCount(), 0u);
    EXPECT_FALSE(m_window->IsEnabled(kApplyAllElement));
}

TEST_F(ApplyAll, ScriptsAreShownFirstAndCancelSignsNothing)
{
    const test::Path report = Profile().dataFolder / L"presign.txt";
    // A known content, to tell a report that was written anew from one that was left alone.
    test::WriteBytes(report, "old");
    // The PDF string escapes the script's own parentheses with backslashes, so what the document
    // says is app.alert("hi"), the text that the dialog must show.
    const test::Path file =
        test::WritePdf(m_folder / L"scripted.pdf", {{test::TextContent("One")}},
                       {"/OpenAction << /S /JavaScript /JS (app.alert\\(\"hi\"\\)) >>"});
    // Kept to prove after the cancel that not one byte of the file changed.
    const std::string original = test::ReadBytes(file);
    OpenDocument(file);
    Place({{0, 300, 500}});
    // Another window is active: the check still belongs to the editor's main window.
    const HWND other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20,
                                       nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(other);

    // The first function makes the click that raises the dialog; the second waits for the dialog
    // and works in it.
    test::DriveDialogs(
        [&] { m_window->Click(kApplyAllElement); },
        [&] {
            const auto shown = test::WaitForDialog(L"sg_presigninformation");
            // Would fail if the dialog took the active window as its owner, since that is the
            // plain window made above.
            EXPECT_EQ(GetWindow(shown.GetWindow(), GW_OWNER), HostAppGetMainWindow());
            // The document has a script but no layers, so the list is shown and the label about
            // layers is not.
            EXPECT_FALSE(shown.IsVisible(L"label_ocg"));
            EXPECT_TRUE(shown.IsVisible(L"listWidget"));
            EXPECT_NE(shown.Text(L"textEdit").find(L"app.alert(\"hi\")"), std::wstring::npos);
            shown.ExpectTidy();
            shown.SaveScreenshot(L"presign-check");
            // Ticked before the cancel, because the choice has to be kept even when the signing is
            // called off.
            shown.Click(L"checkBox");
            shown.Click(L"cancelButton");
        });
    DestroyWindow(other);
    EXPECT_EQ(test::ReadBytes(file), original);
    // The placement survives the cancel, which gives the second click below something to sign.
    EXPECT_EQ(PlacementCount(), 1u);
    EXPECT_TRUE(HostSettingGetBool(L"PreSign", L"NotShowAgain", 0)) << "ticked, then cancelled";
    // The values are the document's, so they are written as JSON strings.
    EXPECT_EQ(test::ReadBytes(report),
              "[\r\n    {\r\n        \"type\": \"JavaScript\",\r\n"
              "        \"operation\": \"app.alert(\\\"hi\\\")\",\r\n"
              "        \"triggerevent\": \"Document open\"\r\n    }\r\n]\r\n");

    // Turned off, the check lets the signing go on at once.
    m_window->Click(kApplyAllElement);
    // No dialog is driven this time: the click and the messages it left behind must be enough to
    // sign.
    test::PumpMessages();
    EXPECT_THAT(Verdicts(file), ElementsAre("Signature is Valid.", "Certificate is Trusted."));
}

TEST_F(ApplyAll, LayersAloneAreNamedWithoutAListAndLeaveTheReportAlone)
{
    const test::Path report = Profile().dataFolder / L"presign.txt";
    test::WriteBytes(report, "old");
    // The catalog refers to the layer as object 3, so the extra object has to be written under
    // that number.
    const test::Path file = test::WritePdf(
        m_folder / L"layered.pdf", {{test::TextContent("One")}},
        {"/OCProperties << /OCGs [3 0 R] /D << >> >>", {"<< /Type /OCG /Name (Draft) >>"}});
    OpenDocument(file);
    Place({{0, 300, 500}});

    test::DriveDialogs([&] { m_window->Click(kApplyAllElement); },
                       [&] {
                           const auto shown = test::WaitForDialog(L"sg_presigninformation");
                           // With layers and no script, only the label about layers and the
                           // controls for going on remain; the list, the details and their labels
                           // have nothing to show.
                           for (const wchar_t* name : {L"label_ocg", L"checkBox", L"okButton"})
                               EXPECT_TRUE(shown.IsVisible(name)) << name;
                           for (const wchar_t* name : {L"listWidget", L"textEdit", L"label_verify",
                                                       L"label_1", L"label_2", L"label_note"})
                               EXPECT_FALSE(shown.IsVisible(name)) << name;
                           shown.ExpectTidy();
                           shown.SaveScreenshot(L"presign-layers");
                           // OK lets the signing go on, so the verdicts below are those of a
                           // signed file.
                           shown.Click(L"okButton");
                       });
    // There was no script to list, so the report still holds what the test put there.
    EXPECT_EQ(test::ReadBytes(report), "old");
    EXPECT_THAT(Verdicts(file), ElementsAre("Signature is Valid.", "Certificate is Trusted."));
}

TEST_F(ApplyAll, ADocumentWithSaveActionsIsSignedWithoutTheCheck)
{
    // The opening script alone would raise the check, as in the scripted test. The WS entry, an
    // action run before saving, is what makes the difference here.
    const test::Path file = test::WritePdf(
        m_folder / L"saving.pdf", {{test::TextContent("One")}},
        {"/OpenAction << /S /JavaScript /JS (1) >> /AA << /WS << /S /JavaScript /JS (2) >> >>"});
    OpenDocument(file);
    Place({{0, 300, 500}});
    // Clicked without a dialog driver, since no dialog is expected.
    m_window->Click(kApplyAllElement);
    test::PumpMessages();
    EXPECT_THAT(Verdicts(file), ElementsAre("Signature is Valid.", "Certificate is Trusted."));
}

class PresignReport : public test::EditorTest {};

TEST_F(PresignReport, EscapesWhatTheDocumentSays)
{
    // An empty list still gives both brackets, each on a line of its own.
    EXPECT_EQ(CSG_PresignInformationDlg::ReportText({}), "[\r\n]\r\n");
    // The first operation is an x, a quote and a line break, the second a single backslash. In the
    // report they must read x\"\n and \\, or the text would not be valid JSON.
    const std::string two =
        CSG_PresignInformationDlg::ReportText({{L"A", L"x\"\n", L"B"}, {L"C", L"\\", L"D"}});
    EXPECT_NE(two.find("\"operation\": \"x\\\"\\n\",\r\n"), std::string::npos);
    // The comma stands between the two objects; the last check shows that none follows the second.
    EXPECT_NE(two.find("    },\r\n    {\r\n"), std::string::npos);
    EXPECT_NE(two.find("\"operation\": \"\\\\\",\r\n"), std::string::npos);
    EXPECT_TRUE(two.ends_with("    }\r\n]\r\n"));
}

TEST_F(PresignReport, TheDetailsEndEachLabelWithTheColonOfTheLanguage)
{
    EXPECT_EQ(CSG_PresignInformationDlg::DetailsText(L"en-US", L"JavaScript", L"run()", L"Open"),
              L"\r  Type: JavaScript\r  Operation: run()\r  Trigger event: Open\r");
    // Only the colon depends on the language passed in: Chinese takes the full-width one, U+FF1A,
    // and a blank still follows it.
    EXPECT_EQ(CSG_PresignInformationDlg::DetailsText(L"zh-CN", L"A", L"B", L"C"),
              L"\r  Type\uFF1A A\r  Operation\uFF1A B\r  Trigger event\uFF1A C\r");
}

} // namespace
