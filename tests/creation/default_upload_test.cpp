/*
 * Edits the account's default signature through the create dialog and checks what reaches the
 * account, the stored files and the user. The fixture stores two signatures, starts the plugin,
 * loads the list and remembers the index of the default one, which the tests then open for
 * editing. A script types into the dialog while its modal loop runs, so a script must end by
 * closing the dialog. Sandbox failures set up before the dialog opens decide whether the token
 * request or the upload is refused.
 */
#include "creation/create_signature_dlg.h"
#include "plugin/app/app.h"
#include "plugin/entry/exports.h"
#include "service/esign_api.h"
#include "store/store_loader.h"
#include "tests/support/account_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_boxes.h"
#include "tests/support/stored_signatures.h"

namespace {

using test::ShownDialog;

constexpr char kTokenPath[] = "/api/v1/oauth2/access_token";

// The account's default signature is edited on the service's list.
class DefaultUpload : public test::SignedInTest {
protected:
    // The files must exist before LoadSignatureStore reads them. The index is looked up rather
    // than assumed; with blue stored second and marked default, it is 1 if the list keeps the
    // stored order.
    DefaultUpload()
    {
        test::StoreSignatures(Profile(),
                              {{.ink = test::kRedInk}, {.ink = test::kBlueInk, .isDefault = true}});
        StartLinkedPlugin(PlugInMain);
        LoadSignatureStore();
        for (size_t index = 0; index < List().m_items.size(); ++index) {
            if (List().m_items[index]->m_bDefault)
                m_nDefault = static_cast<int>(index);
        }
    }
    // The list belongs to the global theApp and outlives the fixture, so items left here would
    // show up in the next test.
    ~DefaultUpload() override { List().m_items.clear(); }

    static SignatureList& List() { return theApp.m_SignatureList; }

    // Returns what DoModal gave: 1 after a successful OK, 0 after Cancel. The -1 remains only if
    // the dialog never returned.
    int EditDefault(const std::function<void(const ShownDialog&)>& script)
    {
        CreateSignatureDlg dialog(true, true, m_nDefault, nullptr, false);
        int result = -1;
        test::DriveDialogs([&] { result = dialog.DoModal(); },
                           [&] { script(test::WaitForDialog(L"CreateSignatureDlg")); });
        return result;
    }

    // Maps file names to their bytes, so comparing two snapshots reveals an added, a removed or a
    // rewritten file.
    std::map<std::wstring, std::string> FolderContent()
    {
        const test::Path folder = test::SignatureFolder(Profile());
        std::map<std::wstring, std::string> files;
        for (const std::wstring& name : test::ListFiles(folder))
            files[name] = test::ReadBytes(folder / name);
        return files;
    }

    int m_nDefault = -1;
};

TEST_F(DefaultUpload, AnEditedDefaultGoesToTheAccount)
{
    ASSERT_GE(m_nDefault, 0);
    EXPECT_TRUE(m_sandbox.DefaultImage(test::kAlexEmail, "signature").empty());
    const int result = EditDefault([](const ShownDialog& shown) {
        shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
        shown.Type(L"InitialsLineEdit", L"AL");
        shown.Click(L"okButton");
    });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(m_sandbox.DefaultImage(test::kAlexEmail, "signature").empty());
    EXPECT_FALSE(m_sandbox.DefaultImage(test::kAlexEmail, "initial").empty());
    EXPECT_EQ(List().ItemAt(m_nDefault)->m_strFullText, L"Ada Lovelace");
}

TEST_F(DefaultUpload, AFailedAccountCheckSaysSoAndChangesNothing)
{
    ASSERT_GE(m_nDefault, 0);
    test::MessageBoxRecorder boxes;
    // Without the cached token the edit has to ask for a new one, and that request is what the
    // loop makes fail.
    ESignNimbraAPI::GetInstance()->ClearTokenAndDomain();
    // Refused, and refused again without a reason.
    for (const char* kind : {"500", "empty"}) {
        m_sandbox.ClearScripts();
        m_sandbox.Fail(kTokenPath, kind, 10);
        const auto before = FolderContent();
        const int result = EditDefault([&](const ShownDialog& shown) {
            shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
            shown.Click(L"okButton");
            test::WaitUntil([&] { return !boxes.Shown().empty(); }, "the message");
            EXPECT_TRUE(shown.IsOpen());
            shown.Click(L"cancelButton");
        });
        EXPECT_EQ(result, 0) << kind;
        // TakeTexts also empties the recorder, so the wait in the second round cannot be satisfied
        // by the first round's message.
        EXPECT_EQ(boxes.TakeTexts().size(), 1u) << kind;
        EXPECT_EQ(FolderContent(), before) << kind;
        EXPECT_TRUE(m_sandbox.DefaultImage(test::kAlexEmail, "signature").empty()) << kind;
    }
}

TEST_F(DefaultUpload, ARefusedUploadKeepsTheEditStoredAndTheDialogOpen)
{
    ASSERT_GE(m_nDefault, 0);
    test::MessageBoxRecorder boxes;
    m_sandbox.Fail("/api/parties/saveDefaultSignature", "500", 10);
    const int result = EditDefault([&](const ShownDialog& shown) {
        shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
        shown.Click(L"okButton");
        test::WaitUntil([&] { return !boxes.Shown().empty(); }, "the message");
        EXPECT_TRUE(shown.IsOpen());
        // OK stays enabled, so the user can try the upload again.
        EXPECT_TRUE(shown.IsEnabled(L"okButton"));
        shown.Click(L"cancelButton");
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(boxes.TakeTexts().empty());
    // Emptying the list and loading it again makes the search below read the stored files, not the
    // item that the dialog changed in memory. Cancel came after the edit was stored and does not
    // undo it.
    List().m_items.clear();
    LoadSignatureStore();
    ASSERT_EQ(List().Count(), 2);
    const auto edited =
        std::find_if(List().m_items.begin(), List().m_items.end(),
                     [](const auto& item) { return item->m_strFullText == L"Ada Lovelace"; });
    EXPECT_NE(edited, List().m_items.end());
}

} // namespace
