/*
 * Checks the options of the create dialog by what they leave behind: password protection,
 * conversion, own size, discarding after the session, and the administrator's password policy. A
 * test opens the options from the create dialog, sets them, accepts both dialogs and then looks at
 * the list, the files and often the list again after a simulated restart. The restart separates
 * what was really stored from what only the running plugin knew. Options take effect on the
 * signature once the create dialog is accepted, so their order is options first, then its OK.
 */
#include "platform/editor/graphics/codecs.h"
#include "tests/creation/create_dialog_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_boxes.h"

namespace {

using test::DriveDialogs;
using test::ShownDialog;
using test::WaitForDialog;

class SignatureOptionsTest : public CreateDialogTest {
protected:
    // Ends by pressing OK in the options. If the two entries differ, the options refuse them and
    // stay open, so a caller can try again with another pair.
    static void SetPassword(const ShownDialog& options, const std::wstring& password,
                            const std::wstring& confirmation)
    {
        // A click toggles the box, so clicking one that is already ticked would switch the
        // protection off. Under a policy that demands a password the box is ticked and locked, and
        // this skips it.
        if (!options.IsChecked(L"checkPassword"))
            options.Click(L"checkPassword");
        options.Type(L"editPassword", password);
        options.Type(L"editCfmPassword", confirmation);
        options.Click(L"okBtn");
    }
};

TEST_F(SignatureOptionsTest, AProtectedSignatureHasAFileThatOpensOnlyWithItsPassword)
{
    test::MessageBoxRecorder boxes;
    const int result = Run([&](const ShownDialog& shown) {
        shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
        shown.Type(L"InitialsLineEdit", L"AL");
        const ShownDialog options = OpenOptions(shown);
        // Typed signatures are no pictures to convert.
        EXPECT_FALSE(options.IsEnabled(L"checkConvert"));
        EXPECT_FALSE(options.IsChecked(L"checkConvert"));
        EXPECT_FALSE(options.IsEnabled(L"checkKeepSize"));
        EXPECT_FALSE(options.IsVisible(L"checkSaveOnline"));
        EXPECT_FALSE(options.IsEnabled(L"editPassword"));
        options.Click(L"checkPassword");
        EXPECT_TRUE(options.IsEnabled(L"editPassword"));
        test::Settle();
        options.ExpectTidy();
        options.SaveScreenshot(L"options");

        // Passwords that differ only in case are refused, and nothing is applied.
        SetPassword(options, L"Secret", L"secret");
        EXPECT_TRUE(options.IsOpen());
        EXPECT_EQ(boxes.TakeTexts(), std::vector<std::wstring>{Translate(L"IDS_STR_CHECK_PWD")});
        SetPassword(options, L"Secret", L"Secret");
        EXPECT_FALSE(options.IsOpen());
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(Item(0).m_strPassword, "Secret");
    const test::Path file = GetSignObjPath(Item(0).m_pFullSignObj.get());
    // The full signature and the initials share one protected file, so one password covers both.
    EXPECT_EQ(GetSignObjPath(Item(0).m_pInitialsSignObj.get()), file.wstring());
    // The file must fail without the password and pass with it; the second check rules out a file
    // that is simply broken.
    EXPECT_FALSE(PassesQpdf(file));
    EXPECT_TRUE(PassesQpdf(file, "Secret"));

    RestartAndLoad();
    ASSERT_EQ(List().Count(), 1);
    // The password is stored along with the signature, so the plugin can open the file again
    // without asking.
    EXPECT_EQ(Item(0).m_strPassword, "Secret");
    EXPECT_EQ(Item(0).m_strFullText, L"Ada Lovelace");
    EXPECT_EQ(Inks().size(), 1u);
}

TEST_F(SignatureOptionsTest, ImportedPicturesOfferTheirOwnSizeAndConversion)
{
    const int result = Run([&](const ShownDialog& shown) {
        // Choosing the import method is enough to enable both options; no picture has to be loaded
        // first.
        shown.Click(L"ImportButton");
        const ShownDialog options = OpenOptions(shown);
        EXPECT_TRUE(options.IsEnabled(L"checkConvert"));
        EXPECT_TRUE(options.IsEnabled(L"checkKeepSize"));
        options.Click(L"celBtn");
        shown.Click(L"cancelButton");
    });
    EXPECT_EQ(result, 0);
}

TEST_F(SignatureOptionsTest, AFailedSaveSaysSoAndKeepsTheDialogAndTheFolderAsTheyWere)
{
    // A file where the signature folder should be: nothing can be written there.
    const test::Path folder = m_signatures;
    // With a plain file at the folder's path, neither the folder nor anything in it can be
    // created, so the save has to fail.
    std::filesystem::remove_all(folder);
    test::WriteBytes(folder, "in the way");

    test::MessageBoxRecorder boxes;
    const int result = Run([&](const ShownDialog& shown) {
        shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
        shown.Click(L"okButton");
        EXPECT_TRUE(shown.IsOpen());
        EXPECT_EQ(boxes.TakeTexts(),
                  std::vector<std::wstring>{Translate(L"IDS_STR_SAVE_SIGNATURE_FAIL")});
        EXPECT_EQ(List().Count(), 0);
        shown.Click(L"cancelButton");
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(List().Count(), 0);
    // The blocking file must survive as well: a failed save may not clear the way by deleting it.
    EXPECT_EQ(test::ReadBytes(folder), "in the way");
}

} // namespace

namespace {

TEST_F(SignatureOptionsTest, AnEditedImportIsConvertedWhenTheOptionsSaySo)
{
    // Without initials the stored item is a single red picture, so a change of colour can come
    // only from the conversion.
    test::StoreSignatures(Profile(),
                          {{.ink = test::kRedInk, .method = "Import", .hasInitials = false}});
    LoadSignatureStore();
    ASSERT_EQ(Inks(), std::vector<HostArgb>{test::kRedInk});

    const int result = Run(
        [&](const ShownDialog& shown) {
            const ShownDialog options = OpenOptions(shown);
            options.Click(L"checkConvert");
            options.Click(L"okBtn");
            shown.Click(L"okButton");
        },
        0);
    ASSERT_EQ(result, 1);
    ASSERT_EQ(List().Count(), 1);
    EXPECT_EQ(Item(0).m_nCreateMethod, CreateMethod::Imported);
    // Opaque black: the red strokes were converted, while the item still counts as imported.
    EXPECT_EQ(Inks(), std::vector<HostArgb>{0xFF000000});
}

// Unprotected signatures share one file, and a protected one needs a file of its own. Taking the
// first one out shifts the pages of the second and third, so their items must be given new page
// numbers or they would show the wrong picture.
TEST_F(SignatureOptionsTest, ProtectingAnEditedSignatureMovesItOutAndRenumbersTheOthers)
{
    test::StoreSignatures(
        Profile(), {{.ink = test::kRedInk}, {.ink = test::kGreenInk}, {.ink = test::kBlueInk}});
    LoadSignatureStore();
    ASSERT_EQ(List().Count(), 3);

    const int result = Run(
        [&](const ShownDialog& shown) {
            shown.Type(L"FullNameLineEdit", L"Now Protected");
            SetPassword(OpenOptions(shown), L"pw", L"pw");
            shown.Click(L"okButton");
        },
        0);
    ASSERT_EQ(result, 1);
    // Before the restart too: the others' pages moved down in the shared file.
    std::vector<HostArgb> inks = Inks();
    EXPECT_EQ(inks[1], test::kGreenInk);
    EXPECT_EQ(inks[2], test::kBlueInk);

    RestartAndLoad();
    ASSERT_EQ(List().Count(), 3);
    inks = Inks();
    // Red is gone because the typed name replaced the old picture. Colours are counted here, not
    // looked up by index, so the check holds in whatever order the items come back.
    EXPECT_EQ(std::count(inks.begin(), inks.end(), test::kRedInk), 0);
    EXPECT_EQ(std::count(inks.begin(), inks.end(), test::kGreenInk), 1);
    EXPECT_EQ(std::count(inks.begin(), inks.end(), test::kBlueInk), 1);
    const auto isProtected = [](const auto& item) { return item->m_strPassword == "pw"; };
    EXPECT_EQ(std::count_if(List().m_items.begin(), List().m_items.end(), isProtected), 1);
}

} // namespace

namespace {

TEST_F(SignatureOptionsTest, ADiscardedSignatureIsGoneAfterARestart)
{
    const int result = Run([&](const ShownDialog& shown) {
        shown.Type(L"FullNameLineEdit", L"Only Today");
        TickOption(shown, L"checkDiscard");
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    ASSERT_EQ(List().Count(), 1);
    // The item is marked as not to be saved but is fully usable in this session: it is in the list
    // and has its picture. After the restart nothing of it is left.
    EXPECT_TRUE(Item(0).m_bSkipSave);
    EXPECT_EQ(Inks().size(), 1u);

    RestartAndLoad();
    EXPECT_EQ(List().Count(), 0);
}

TEST_F(SignatureOptionsTest, KeepingTheSizePlacesAnImportAtItsOwnSize)
{
    const test::Path picture = test::WriteBytes(
        m_folder / L"big.png", editor::EncodePng(test::SignaturePicture(test::kBlueInk)));
    const int result = Run([&](const ShownDialog& shown) {
        shown.Click(L"ImportButton");
        // The option is ticked before the picture is loaded, and the size it asks for must still
        // be that of the picture loaded afterwards.
        TickOption(shown, L"checkKeepSize");
        LoadFull(shown, picture.wstring());
        shown.Click(L"okButton");
    });
    ASSERT_EQ(result, 1);
    const HostSignObj full = Item(0).m_pFullSignObj.get();
    EXPECT_EQ(HostSignObjGetWidth(full), static_cast<int>(HostSignObjGetImageWidth(full)));
    EXPECT_EQ(HostSignObjGetHeight(full), static_cast<int>(HostSignObjGetImageHeight(full)));
    // Rules out that the sizes above agree merely because all of them are zero.
    EXPECT_GT(HostSignObjGetWidth(full), 0);
}

} // namespace

namespace {

constexpr wchar_t kPasswordPolicy[] = L"Preferences\\RequirePasswordSignatures";

// The administrator's rule on protected signatures. Under 1 a new signature is protected unless the
// user says otherwise, so one saved without a password is refused; 0 and 2 leave it unprotected.
TEST_F(SignatureOptionsTest, UnderThePasswordPolicyANewSignatureStartsProtectedButFree)
{
    test::MessageBoxRecorder boxes;
    // Each round saves one signature, and the list is not cleared in between, which is why three
    // are expected after the restart.
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Profile().policy.SetInt(kPasswordPolicy, L"Mode", mode);
        const int result = Run([&](const ShownDialog& shown) {
            shown.Type(L"FullNameLineEdit", L"Ada Lovelace");
            shown.Click(L"okButton");
            // Under 0 and 2 the OK above has closed the dialog, so there is nothing left to drive.
            // Under 1 it is refused and the script goes on.
            if (mode != 1)
                return;
            EXPECT_TRUE(shown.IsOpen());
            EXPECT_EQ(boxes.TakeTexts(),
                      std::vector<std::wstring>{Translate(L"IDS_STR_CHECK_PWD")});
            const ShownDialog options = OpenOptions(shown);
            EXPECT_TRUE(options.IsChecked(L"checkPassword"));
            EXPECT_TRUE(options.IsEnabled(L"checkPassword"));
            // For a new signature the box is ticked but not locked, so the user may untick it and
            // then save without a password.
            options.Click(L"checkPassword");
            options.Click(L"okBtn");
            shown.Click(L"okButton");
        });
        EXPECT_EQ(result, 1);
        // The refusal under 1 was already taken inside the script, so a text found here would be
        // an unexpected message in any of the modes.
        EXPECT_THAT(boxes.TakeTexts(), testing::IsEmpty());
    }
    RestartAndLoad();
    ASSERT_EQ(List().Count(), 3);
    for (const auto& item : List().m_items)
        EXPECT_EQ(item->m_strPassword, "");
}

// While a stored signature is edited the rule holds: 0 takes its password away and 1 demands one,
// neither of which the user can change; 2 leaves the choice free.
TEST_F(SignatureOptionsTest, UnderThePasswordPolicyAnEditCannotChooseItsProtection)
{
    // One row for each mode. The first reads: the signature starts with the password "old", mode 0
    // locks the box, and after the edit the password is empty.
    const struct {
        int mode;
        bool wasProtected;
        bool locked;
        std::string password; // after the edit
    } cases[] = {
        {0, true, true, ""},
        {1, false, true, "pw"},
        {2, true, false, "old"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.mode);
        // Each case starts from an empty folder with one stored signature, so the result of the
        // case before cannot leak in.
        std::filesystem::remove_all(m_signatures);
        if (each.wasProtected)
            test::StoreProtectedSignature(Profile(), {.ink = test::kRedInk}, "old");
        else
            test::StoreSignatures(Profile(), {{.ink = test::kRedInk}});
        RestartAndLoad();
        ASSERT_EQ(List().Count(), 1);
        test::MessageBoxRecorder boxes;
        Profile().policy.SetInt(kPasswordPolicy, L"Mode", each.mode);

        const int result = Run(
            [&](const ShownDialog& shown) {
                shown.Type(L"FullNameLineEdit", L"Ada Byron");
                const ShownDialog options = OpenOptions(shown);
                EXPECT_EQ(options.IsEnabled(L"checkPassword"), !each.locked);
                // Under 1 the box is ticked by the rule although the signature had no password;
                // under 2 it is ticked because the signature has one. Under 0 it is clear in spite
                // of the old password, and the password field is closed with it.
                EXPECT_EQ(options.IsChecked(L"checkPassword"), each.mode != 0);
                EXPECT_EQ(options.IsEnabled(L"editPassword"), each.mode != 0);
                if (each.mode == 1) {
                    // A password that is demanded must still be given twice alike.
                    options.Click(L"okBtn");
                    EXPECT_TRUE(options.IsOpen());
                    EXPECT_EQ(boxes.TakeTexts(),
                              std::vector<std::wstring>{Translate(L"IDS_STR_CHECK_PWD")});
                    SetPassword(options, L"pw", L"pw");
                } else {
                    // Under 2 the options are accepted untouched, and the password "old" must
                    // survive the edit.
                    options.Click(L"okBtn");
                }
                shown.Click(L"okButton");
            },
            0);
        ASSERT_EQ(result, 1);
        RestartAndLoad();
        ASSERT_EQ(List().Count(), 1);
        EXPECT_EQ(Item(0).m_strFullText, L"Ada Byron");
        EXPECT_EQ(Item(0).m_strPassword, each.password);
        // The file itself must agree with the item: it opens without a password exactly when the
        // expected password is empty, as in the first case.
        EXPECT_EQ(PassesQpdf(GetSignObjPath(Item(0).m_pFullSignObj.get())), each.password.empty());
    }
}

} // namespace
