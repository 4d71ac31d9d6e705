/*
 * Opens, encrypts, edits, updates and saves whole PDF documents and checks the files with other
 * tools as well as with the code's own reader. Fixtures are built as bytes or files, and some pass
 * through qpdf to get another layout or encryption. PdfDocument is the main subject, while PdfFile
 * and the creator functions reach the same ground through handles. Object numbers written into the
 * fixtures depend on their layout: extra objects start at 3 and the pages follow them.
 */
#include "platform/editor/pdf/document.h"
#include "platform/editor/pdf/render.h"
#include "plugin/base/pdf_file.h"
#include "plugin/base/pdf_strings.h"
#include "tests/support/editor_test.h"
#include "tests/support/native.h"
#include "tests/support/pdf_files.h"

#include <random>

namespace {

using namespace test;
using editor::PdfDocument;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class PdfDocuments : public EditorTest {
protected:
    // Tests reuse these two names, and a later write replaces the earlier file.
    const Path m_in = m_folder / L"in.pdf";
    const Path m_out = m_folder / L"out.pdf";
};

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Changes the first match. If there is none, replace throws for the position npos, so a
    // fixture that has changed its wording fails loudly instead of passing unaltered.
    return text.replace(text.find(from), from.size(), to);
}

bool Protect(HostPdfDoc doc, const Path& file, const std::string& password,
             int cipher = kPdfCipherAes)
{
    const HostPdfCreatorGuard creator(HostPdfCreatorNew(doc));
    // The old security is dropped before the new is set. Failure to save is handed back to the
    // caller, as one test expects a refusal.
    HostPdfCreatorRemoveSecurity(creator.get());
    HostPdfCreatorSetEncryption(creator.get(), kPdfAllPermissions, password.data(),
                                static_cast<int>(password.size()), "", 0, cipher,
                                kPdfAes128KeyBytes, 1);
    return HostPdfCreatorSave(creator.get(), file.c_str(), kPdfSaveDefault);
}

TEST_F(PdfDocuments, OpeningTellsWhatIsWrong)
{
    const std::string sound = PdfBytes({{"0 g"}, {"1 g"}});
    // The encryption rewrites m_in, but the bytes in sound stay as they were for the other cases.
    const std::string locked = ReadBytes(EncryptPdf(WriteBytes(m_in, sound), "secret"));
    const struct {
        const char* name;
        std::string bytes;
        HostPdfOpenStatus status;
    } cases[] = {
        {"empty", "", kPdfNotPdf},
        {"text", "Dear Sir", kPdfNotPdf},
        {"header alone", "%PDF-1.7\n", kPdfDamaged},
        {"cut before its second page", sound.substr(0, sound.find("4 0 obj")), kPdfDamaged},
        {"tree in a circle", Replaced(sound, "[3 0 R", "[2 0 R"), kPdfDamaged},
        {"locked", locked, kPdfNeedsPassword},
        {"no pages", PdfBytes({}), kPdfOpened},
    };
    // The wrong password goes to each case. It must stop the locked file and make no difference to
    // the unlocked ones.
    for (const auto& [name, bytes, status] : cases)
        EXPECT_EQ(PdfDocument::Open(bytes, "wrong").status, status) << name;
    EXPECT_EQ(PdfFile(m_folder / L"absent.pdf").status(), kPdfUnreadable);

    // A false page count is put right from the tree itself, and that does not count as a repair.
    const auto miscounted = PdfDocument::Open(Replaced(sound, "/Count 2", "/Count 9")).document;
    EXPECT_EQ(miscounted->PageCount(), 2);
    EXPECT_FALSE(miscounted->WasRepaired());
    // The cut drops the cross-reference table and what follows, so the objects have to be found by
    // searching. An update points back to an earlier table, and here there is none, so it is
    // refused, while a full save works.
    const auto repaired = PdfDocument::Open(sound.substr(0, sound.find("xref"))).document;
    EXPECT_TRUE(repaired->WasRepaired());
    EXPECT_THROW(repaired->SaveWithUpdate(), editor::EngineError);
    ASSERT_TRUE(repaired->SaveToFile(m_out));
    EXPECT_TRUE(IsSoundPdf(m_out));
}

TEST_F(PdfDocuments, AProtectedFileOpensWithItsPasswordAloneInEveryReader)
{
    const PdfFile plain(WriteTextPdf(m_in, {"Confidential"}));
    // Plain ASCII, a letter that PDFDocEncoding has, and two characters that it lacks.
    for (const std::string password : {"secret", "caf\xC3\xA9", "\xE7\xBD\xB2\xE5\x90\x8C"}) {
        SCOPED_TRACE(password);
        ASSERT_TRUE(Protect(plain.doc(), m_out, password));
        // Two other readers must fail without the password. Otherwise the successes below would
        // not show that the file was locked.
        EXPECT_FALSE(IsSoundPdf(m_out));
        EXPECT_NE(RunNative({"pdfinfo", NativePath(m_out)}).status, 0);
        EXPECT_EQ(PdfFile(m_out).status(), kPdfNeedsPassword);
        EXPECT_EQ(PdfFile(m_out, password).PageCount(), 1);
        // The message of the check names the cipher, which proves that AES was really used.
        EXPECT_THAT(IsSoundPdf(m_out, password).message(), HasSubstr("AESv2"));
        EXPECT_THAT(PdfAsText(m_out, password), HasSubstr("(Confidential)"));
    }

    // Letters whose second bytes PDFDocEncoding lacks.
    ASSERT_TRUE(Protect(plain.doc(), m_out, "\xD0\x9F"));
    EXPECT_TRUE(PdfFile(m_out, "\xD0\x9F"));
    EXPECT_FALSE(PdfFile(m_out, "\xD0\xAD"));

    // A refused cipher must leave no file behind, not even an empty one.
    EXPECT_FALSE(Protect(plain.doc(), m_folder / L"weak.pdf", "secret", /*cipher=*/1));
    EXPECT_FALSE(exists(m_folder / L"weak.pdf"));
}

TEST_F(PdfDocuments, ARewriteKeepsTheEncryptionUnlessItIsRemoved)
{
    // The same demands are made of 128-bit AES and of 256-bit encryption with object streams. The
    // lone -- ends the encryption options of qpdf.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--encrypt", "s\xC3\xA9same", "owner", "128", "--use-aes=y",
                                   "--"},
          {"--object-streams=generate", "--encrypt", "s\xC3\xA9same", "owner", "256", "--"}}) {
        // Opened with the user password, which has a letter outside ASCII.
        const PdfFile file(RewriteWithQpdf(WriteTextPdf(m_in, {"One"}), options), "s\xC3\xA9same");
        ASSERT_TRUE(file);
        const HostPdfCreatorGuard opener(HostPdfCreatorNew(file.doc()));
        HostPdfCreatorRemoveSecurity(opener.get());
        ASSERT_TRUE(HostPdfCreatorSave(opener.get(), m_out.c_str(), kPdfSaveWithoutOriginal));
        EXPECT_THAT(PageTexts(m_out), ElementsAre("One"));

        // Removing the security was a matter for the first creator alone. A second one on the same
        // document must still write an encrypted file, which the owner password opens.
        const HostPdfCreatorGuard keeper(HostPdfCreatorNew(file.doc()));
        ASSERT_TRUE(HostPdfCreatorSave(keeper.get(), m_in.c_str(), kPdfSaveWithoutOriginal));
        EXPECT_FALSE(IsSoundPdf(m_in));
        EXPECT_TRUE(IsSoundPdf(m_in, "owner"));
        EXPECT_THAT(PdfAsText(m_in, "owner"), HasSubstr("(One)"));
    }
}

TEST_F(PdfDocuments, RestrictionsBindAllButTheOwner)
{
    EXPECT_FALSE(HostPdfDocIsRestricted(PdfFile(WriteTextPdf(m_in, {"One"})).doc()));
    // With an empty user password the file opens unasked, but annotating is forbidden. The owner
    // password lifts that.
    EncryptPdf(m_in, "", "--annotate=n");
    EXPECT_TRUE(HostPdfDocIsRestricted(PdfFile(m_in).doc()));
    EXPECT_FALSE(PdfDocument::OpenFile(m_in).document->Permissions() & PDF_PERM_ANNOTATE);
    EXPECT_FALSE(HostPdfDocIsRestricted(PdfFile(m_in, "owner").doc()));

    // This file is not encrypted. The DocMDP entry of a certified document is enough to restrict
    // it, and a Collection entry makes it a portfolio.
    const PdfFile certified(WritePdf(m_in, {{}}, {"/Perms << /DocMDP << >> >> /Collection << >>"}));
    EXPECT_TRUE(HostPdfDocIsRestricted(certified.doc()));
    EXPECT_TRUE(HostPdfDocIsPortfolio(certified.doc()));
}

TEST_F(PdfDocuments, AnUpdateHoldsOnlyWhatWasChanged)
{
    // The update must fit behind plain objects, object streams, a linearized file and an encrypted
    // one.
    for (const std::vector<std::string>& layout :
         {std::vector<std::string>{"--object-streams=disable"},
          {"--object-streams=generate"},
          {"--linearize", "--object-streams=generate"},
          {"--encrypt", "", "owner", "256", "--", "--object-streams=generate"}}) {
        SCOPED_TRACE(layout[0]);
        // Object 99 does not exist. The dangling reference must neither stop the update nor count
        // as a change.
        WritePdf(m_in, {{TextContent("One"), "/Annots [3 0 R] /Missing 99 0 R"}, {"", "/Other 1"}},
                 {"", {"<< /Subtype /Square /Rect [9 9 99 99] /C [1 0 0] >>"}});
        const std::string original = ReadBytes(RewriteWithQpdf(m_in, layout));
        const auto document = PdfDocument::OpenFile(m_in).document;
        // Rendering, a full save with other security and an import into another document all read
        // this one. None may mark an object as changed, so the update that follows must be empty.
        editor::RenderPage({*document, 0}, 60, 80, editor::Ground::White, editor::AllAnnotations);
        document->Save({editor::PdfSecurity::Kind::Aes128, "secret"});
        PdfDocument::New()->ImportAllPages(0, *document);
        EXPECT_EQ(document->SaveWithUpdate(), original);
        EXPECT_EQ(document->SaveUpdate(), "");

        const HostPdfDict page = HostPdfDocGetPageDict(document->Handle(), 0);
        // The second round changes a document that has already given out an update, and the result
        // must again begin with the original bytes.
        for (const int value : {1, 2}) {
            ASSERT_TRUE(SetPdfString(page, "Changed", std::to_string(value)));
            const HostPdfDoc doc = document->Handle();
            // An object that is added and deleted again must not spoil the update.
            HostPdfDocDeleteIndirect(doc, HostPdfDocAddIndirect(doc, HostPdfDictNew()));
            const std::string updated = document->SaveWithUpdate();
            ASSERT_TRUE(updated.starts_with(original));
            // The annotation and the second page were not touched, so the added part must not
            // repeat them.
            EXPECT_THAT(updated.substr(original.size()),
                        Not(AnyOf(HasSubstr("/Square"), HasSubstr("/Other"))));
            EXPECT_TRUE(IsSoundPdf(WriteBytes(m_out, updated)));
            EXPECT_THAT(PdfAsText(m_out), HasSubstr("/Changed (" + std::to_string(value)));
        }
    }
}

TEST_F(PdfDocuments, AnUpdatedFileIsMadeWhereTheBytesLieWhenThereIsRoomAndLeavesThemAsTheyWere)
{
    const std::string original = PdfBytes({{TextContent("One")}});
    WriteBytes(m_in, original);
    // Opened from its file, with room behind its bytes, and from bytes that have none.
    for (const bool fromFile : {true, false}) {
        const auto document =
            fromFile ? PdfDocument::OpenFile(m_in).document : PdfDocument::Open(original).document;
        const HostPdfDict page = HostPdfDocGetPageDict(document->Handle(), 0);
        ASSERT_TRUE(SetPdfString(page, "Changed", "yes"));
        // The address is noted to tell whether the update was added in place or in a copy.
        const char* const lying = document->OriginalBytes().data();
        {
            PdfDocument::UpdatedFile updated(*document);
            std::string& file = updated.Bytes();
            EXPECT_EQ(file.data() == lying, fromFile);
            ASSERT_TRUE(file.starts_with(original));
            EXPECT_EQ(updated.UpdateStart(), original.size());
            // Even when the update stands right behind the bytes, the document must report the
            // original length and not the longer one.
            EXPECT_EQ(document->OriginalBytes(), original) << "while the update stands";
            EXPECT_TRUE(IsSoundPdf(WriteBytes(m_out, file)));
            EXPECT_THAT(PdfAsText(m_out), HasSubstr("/Changed (yes)"));
            // Writes into the update, which the caller may change. The document must come back
            // whole all the same.
            file.back() = ' ';
        }
        // The end of the block destroyed the UpdatedFile. The document must then hold the same
        // bytes at the same address and still be able to make an update.
        EXPECT_EQ(document->OriginalBytes(), original);
        EXPECT_EQ(document->OriginalBytes().data(), lying) << "the bytes moved";
        EXPECT_TRUE(document->SaveWithUpdate().starts_with(original));
    }
}

TEST_F(PdfDocuments, ImportedPagesBringWhatIsTheirsAndNoOtherPage)
{
    // The extra objects are 3 and 4, so the pages are 5 and 6. The link on the second page names
    // that page as its own and the first as its destination, which must not drag the first along.
    const auto source =
        PdfDocument::Open(
            PdfBytes({{TextContent("Left")},
                      {TextContent("Taken"), "/PieceInfo << /Own 3 0 R >> /Annots [4 0 R]"}},
                     {"",
                      {"<< /Pairs (key) >>",
                       "<< /Subtype /Link /Rect [0 0 9 9] /P 6 0 R /Dest [5 0 R /Fit] >>"}}))
            .document;
    // The pages of this target inherit a rotation, which the new one must not.
    const auto target =
        PdfDocument::Open(Replaced(PdfBytes({{TextContent("A")}, {TextContent("B")}}), "/Count",
                                   "/Rotate 90 /Count"))
            .document;
    // Puts Taken between A and B.
    target->ImportPages(1, *source, std::array{1});
    // Page 0 exists in the source but page 2 does not. The call must fail as a whole, and the page
    // texts below show that nothing was added.
    EXPECT_THROW(target->ImportPages(0, *source, std::array{0, 2}), editor::EngineError);
    // The target has three pages now, so 4 lies past the end, while 3 in the next call appends.
    EXPECT_THROW(target->ImportPages(4, *source, std::array{0}), editor::EngineError);
    // A document may also be its own source.
    target->ImportPages(3, *target, std::array{0});

    ASSERT_TRUE(target->SaveToFile(m_out));
    EXPECT_TRUE(IsSoundPdf(m_out));
    EXPECT_THAT(PageTexts(m_out), ElementsAre("A", "Taken", "B", "A"));
    EXPECT_THAT(PdfAsText(m_out), AllOf(HasSubstr("/Pairs (key)"), Not(HasSubstr("(Left)"))));
    // The imported page stands upright among neighbours that inherit 90 degrees.
    EXPECT_EQ(editor::PdfPage(*target, 1).Geometry().rotation, 0);
    EXPECT_EQ(editor::PdfPage(*target, 2).Geometry().rotation, 90);

    const HostPdfDict page = HostPdfDocGetPageDict(target->Handle(), 1);
    const HostPdfObj link = HostPdfArrayGetElement(HostPdfDictGetArray(page, "Annots"), 0);
    // The link's reference to its page must lead to the new copy in the target.
    EXPECT_EQ(HostPdfDictGetDict(HostPdfObjGetDict(link), "P"), page);
}

TEST_F(PdfDocuments, ADeletedPageLeavesTheFileThoughANameLeadsToIt)
{
    const auto document =
        PdfDocument::Open(PdfBytes({{TextContent("Gone")}, {TextContent("Kept")}},
                                   {"/Names << /Pages << /Names [(name) 3 0 R] >> >>"}))
            .document;
    // Object 3 is the first page, and the name tree still refers to it. A save that followed this
    // reference would carry the deleted text along.
    document->DeletePage(0);
    ASSERT_TRUE(document->SaveToFile(m_out));
    EXPECT_THAT(PageTexts(m_out), ElementsAre("Kept"));
    EXPECT_THAT(PdfAsText(m_out), Not(HasSubstr("(Gone)")));
}

TEST_F(PdfDocuments, AFailedSaveLeavesTheFileAsItWas)
{
    const HostPdfDocGuard doc(HostPdfDocNew());
    {
        // The lock keeps the save from replacing the file. It ends with the block, so that the
        // file can be read again.
        const FileLock lock(WriteBytes(m_out, "before"));
        EXPECT_FALSE(HostPdfDocSaveAs(doc.get(), m_out.c_str(), kPdfSaveDefault, 0));
    }
    EXPECT_EQ(ReadBytes(m_out), "before");
}

TEST_F(PdfDocuments, AVeryLongChainOfReferencesIsSavedWhole)
{
    FixtureExtras extras{"/Chain 3 0 R"};
    // Each object refers to the next, up to number 50,000, which holds the end mark. A walk that
    // called itself for each reference would go that deep and could run out of stack.
    for (int number = kFirstExtraObject; number < 50'000; ++number)
        extras.objects.push_back("<< /Next " + std::to_string(number + 1) + " 0 R >>");
    extras.objects.push_back("(end)");
    EXPECT_NE(PdfDocument::Open(PdfBytes({{}}, extras)).document->Save().find("(end)"),
              std::string::npos);
}

TEST_F(PdfDocuments, DamagedBytesNeverCrashOrHang)
{
    // The fixture is twisted before any damage is done: form 5 draws itself, and the widget has
    // the stamp as its parent.
    const std::string sound = PdfBytes(
        {{TextContent("One") + "/X Do", "/Annots [3 0 R 4 0 R] /Rotate 90 /CropBox [9 9 500 700] "
                                        "/Resources << /XObject << /X 5 0 R >> >>"},
         {TextContent("Two")}},
        {"",
         {"<< /Subtype /Stamp /Rect [9 9 99 99] /AP << /N 5 0 R >> >>",
          "<< /Subtype /Widget /FT /Tx /T (a) /V (b) /Parent 3 0 R /Rect [9 9 99 99] >>",
          StreamObject("/Subtype /Form /BBox [0 0 9 9]", "0 0 9 9 re f /X Do")}});
    std::mt19937 random(1);
    int saved = 0;
    for (int round = 0; round < 1000; ++round) {
        std::string bytes = sound;
        // Four bytes become digits or signs that PDF syntax uses, which bends numbers, references
        // and brackets rather than making plain noise. The string has 17 characters, so the
        // remainder never picks its closing zero.
        for (int i = 0; i < 4; ++i)
            bytes[random() % bytes.size()] = "0123456789 -/<[(R"[random() % 17];
        const auto document = PdfDocument::Open(bytes).document;
        try {
            // Damage that keeps the file from opening gives no document, and the round ends there.
            if (!document)
                continue;
            editor::RenderPage({*document, 0}, 30, 40, editor::Ground::White,
                               editor::AllAnnotations);
            // Importing the document into itself and deleting a page walks the damaged page tree
            // as well as the objects.
            document->ImportAllPages(0, *document);
            document->DeletePage(0);
            saved += !document->Save().empty();
        } catch (const editor::EngineError&) {
        }
    }
    // Enough rounds must get as far as a save, or the test would hardly exercise more than the
    // opening.
    EXPECT_GT(saved, 100);
}

} // namespace
