// The entries of the plug-in's own table, as another plug-in or the host's save path asks them.

#include "platform/sdk/pdf_objects.h"
#include "platform/sdk/strings.h"
#include "platform/sdk/velmor_sign_table.h"
#include "tests/signing/signed_save_test.h"
#include "tests/support/pdf_files.h"

namespace {

class OwnTable : public SignedSaveTest {
protected:
    HostHft Table() const { return HostHftFind(kVelmorSignTableName, kVelmorSignTableVersion); }
};

TEST_F(OwnTable, TellsTheToolsAnnotationsAndDocumentsOfThePlugin)
{
    const HostHft table = Table();
    ASSERT_TRUE(table);
    for (const char* name : {"VelmorSign Tool", "QSInitialSignature Tool", "QSFullSignature Tool"})
        EXPECT_TRUE(VelmorSignExtIsSignToolName(table, name)) << name;
    EXPECT_FALSE(VelmorSignExtIsSignToolName(table, "Hand"));
    EXPECT_FALSE(VelmorSignExtIsSignToolName(table, nullptr));

    // An annotation without an appearance counts as one with resources.
    const HostPdfDictGuard initials(HostPdfDictNew());
    HostPdfDictSetString(initials.get(), "VelmorSignSubtype",
                         HostByteStringGuard(std::string_view("VelmorSignIS")).get());
    const HostPdfDictGuard plain(HostPdfDictNew());
    EXPECT_TRUE(VelmorSignExtIsAnnotOfTool(table, "VelmorSign Tool", initials.get()));
    EXPECT_FALSE(VelmorSignExtIsAnnotOfTool(table, "QSInitialSignature Tool", initials.get()));
    EXPECT_FALSE(VelmorSignExtIsAnnotOfTool(table, "Other Tool", initials.get()));
    EXPECT_TRUE(VelmorSignExtIsAnnotOfTool(table, "Other Tool", plain.get()));
    EXPECT_FALSE(VelmorSignExtIsAnnotOfTool(table, "VelmorSign Tool", nullptr));

    const HostDoc doc = OpenDocument(test::WriteTextPdf(m_folder / L"table.pdf", {"One"}));
    EXPECT_FALSE(VelmorSignExtDocHasSignFields(table, doc));
    EXPECT_FALSE(VelmorSignExtDoSave(table, nullptr, 1)) << "nothing to sign";
    Place({{0, 200, 200}});
    EXPECT_TRUE(VelmorSignExtDocHasSignFields(table, doc));
    EXPECT_TRUE(VelmorSignExtIsSignAnnot(table, HostDocGetAnnot(doc, 0)));
    EXPECT_FALSE(VelmorSignExtDocHasSignFields(table, nullptr));
    // Registering for a document that is not the active one does nothing, and succeeds.
    const HostDoc other = OpenDocument(test::WriteTextPdf(m_folder / L"other.pdf", {"Two"}));
    EXPECT_TRUE(VelmorSignExtRegisterHandler(table, doc));
    EXPECT_NE(HostAppGetActiveDoc(), doc);
    EXPECT_FALSE(VelmorSignExtDoSave(table, nullptr, 1)) << "the active one has no placement";
    EXPECT_TRUE(other);
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
}

} // namespace
