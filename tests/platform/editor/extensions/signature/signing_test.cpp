/*
 * Signs documents through the signature table with the fixture's handler, and judges the result by
 * the written bytes, by pdfsig and qpdf, and by the message boxes that came up. The usual path is
 * Open, NewSignature, AddField and Sign, the last three of which SignOnce joins for one field;
 * after a failed attempt the tests discard the new fields before they try again. An intact input
 * must stand unchanged at the front of the signed file, while a repaired one is written whole or
 * refused. The last test adds validation information to a signed file.
 */
#include "platform/editor/documents/document.h"
#include "platform/editor/pdf/values.h"
#include "platform/sdk/form.h"
#include "tests/platform/editor/extensions/signature/signing_fixture.h"
#include "tests/support/native.h"
#include "tests/support/pdf_files.h"

#include <sstream>

namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

// What pdfsig prints behind the label that Verdicts cuts off.
constexpr char kValid[] = "Signature is Valid.";

// What the signed file adds behind the original's bytes. Empty when the original is not at its
// front, so an empty result stands for a file that was written whole, and a test that looks for
// something missing from the update must first make sure that there is one.
std::string Appended(const Path& signedFile, const Path& original)
{
    const std::string bytes = ReadBytes(signedFile);
    const std::string before = ReadBytes(original);
    return bytes.starts_with(before) ? bytes.substr(before.size()) : std::string();
}

// The passwords and permissions as qpdf reads them with that password, without its warnings.
std::string EncryptionAsQpdfShowsIt(const Path& file, const std::string& password)
{
    // The exit status is left unread, because qpdf also returns a non-zero one for mere warnings,
    // which a damaged file brings.
    const NativeResult shown =
        RunNative({"qpdf", "--password=" + password, "--show-encryption", NativePath(file)});
    std::istringstream lines(shown.output);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // These lines speak of the state of one file, and would make two files with the same
        // encryption compare as different.
        if (!line.starts_with("WARNING") && !line.starts_with("qpdf:"))
            kept += line + '\n';
    }
    return kept;
}

class SignatureComponent : public SigningTest {
protected:
    // A black appearance for the field, as the plug-in gives its fields theirs.
    void PaintBlack(HostDoc doc, HostPdfDict field)
    {
        editor::PdfDocument& pdf = editor::Use(doc).Pdf();
        int number = 0;
        {
            // The engine's lock is held for the engine's own calls and let go at the end of the
            // block, before the calls through the document's handles.
            const auto lock = editor::LockEngine();
            // Fills 200 by 60 units, the size of the field from 100, 600 to 300, 660 that it is
            // painted on.
            const editor::BufferRef data = editor::NewBuffer("0 g 0 0 200 60 re f");
            const editor::PdfObjRef dict(editor::Call(pdf_new_dict, pdf.Raw(), 3));
            editor::Call(pdf_dict_put_name, dict.get(), PDF_NAME(Subtype), "Form");
            editor::Call(pdf_dict_put_rect, dict.get(), PDF_NAME(BBox), fz_rect{0, 0, 200, 60});
            const editor::PdfObjRef stream(
                editor::Call(pdf_add_stream, pdf.Raw(), data.get(), dict.get(), 0));
            // The document keeps the stream as an object of its own, so the number still names it
            // after the references here are gone.
            number = editor::Call(pdf_to_num, stream.get());
        }
        const HostPdfDict appearances =
            HostPdfObjGetDict(HostPdfDictSetNewElement(field, "AP", kPdfObjDict));
        HostPdfDictSetReference(appearances, "N", pdf.Handle(), number);
    }

    const Path m_source = m_folder / L"agreement.pdf";
    const Path m_target = m_folder / L"signed agreement.pdf";
};

TEST_F(SignatureComponent, AppendsOneSignedUpdateInTheKindOfCrossReferenceThatTheFileHas)
{
    const struct {
        const char* name;
        std::vector<std::string> rewrite;
        const char* password;
        bool streams;
    } cases[] = {
        {"plain", {}, "", false},
        {"object streams", {"--object-streams=generate"}, "", true},
        {"encrypted", {}, "user", false},
    };
    for (const auto& [name, rewrite, password, streams] : cases) {
        SCOPED_TRACE(name);
        WriteTextPdf(m_source, {"One", "Two"});
        if (!rewrite.empty())
            RewriteWithQpdf(m_source, rewrite);
        if (*password)
            EncryptPdf(m_source, password);
        const HostDoc doc = Open(m_source, password);
        // One fixture serves all the rounds, so the calls are counted from where the last round
        // left them.
        const int before = m_signCalls;

        ASSERT_TRUE(SignOnce(doc, m_target));
        EXPECT_EQ(m_signCalls, before + 1);
        const std::string update = Appended(m_target, m_source);
        ASSERT_FALSE(update.empty()) << "the input's bytes are not at the front";
        // Both searches look at the update alone. A plain file's update has a classic table,
        // "\nxref", and no /XRef; after object streams it is the other way round, since such a
        // file is continued with a cross-reference stream.
        EXPECT_EQ(update.find("/XRef") != std::string::npos, streams);
        EXPECT_EQ(update.find("\nxref") == std::string::npos, streams);
        EXPECT_TRUE(IsSoundPdf(m_target, password));
        EXPECT_THAT(Verdicts(m_target, password), ElementsAre(kValid));
        EXPECT_THAT(PdfAsText(m_target, password),
                    AllOf(HasSubstr("/Name (Velmor Software)"), HasSubstr("/Reason (Testing)")));

        // The document counts as saved there, and the handler is told that the dictionary is done.
        const editor::Document& document = editor::Use(doc);
        // Signing moves the open document to the target, as saving under a new name does.
        EXPECT_TRUE(document.IsAt(m_target));
        EXPECT_FALSE(document.IsModified());
        ASSERT_FALSE(m_released.empty());
        EXPECT_EQ(m_released.back(), m_signatureDict) << "the plug-in knows it by its handle";
        EXPECT_EQ(HostPdfObjGetObjNum(m_released.back()), m_signature);
        EXPECT_TRUE(HostDocClose(doc, 0, 0, 0));
    }
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
}

TEST_F(SignatureComponent, EarlierSignaturesStayValid)
{
    // One made by another program, and one made here before.
    const Path nss = m_folder / L"nss";
    // pdfsig signs with a certificate from an NSS database, so the test's key goes there by way of
    // a PKCS#12 bundle with an empty password.
    std::filesystem::create_directory(nss);
    const Path bundle = m_folder / L"signer.p12";
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"certutil", "-N", "-d", "sql:" + NativePath(nss), "--empty-password"},
             {"openssl", "pkcs12", "-export", "-in", NativePath(m_certificate), "-inkey",
              NativePath(m_key), "-out", NativePath(bundle), "-passout", "pass:", "-name",
              "signer"},
             {"pk12util", "-i", NativePath(bundle), "-d", "sql:" + NativePath(nss), "-W", ""}})
        ASSERT_EQ(RunNative(command).status, 0) << command[0];
    const Path unsigned_ = WriteTextPdf(m_folder / L"unsigned.pdf", {"One"});
    const NativeResult added =
        RunNative({"pdfsig", "-nssdir", "sql:" + NativePath(nss), "-add-signature", "-nick",
                   "signer", NativePath(unsigned_), NativePath(m_source)});
    ASSERT_EQ(added.status, 0) << added.output;
    // Makes sure that the foreign signature is good to begin with; otherwise a bad verdict later
    // would say nothing about the signing here.
    ASSERT_THAT(Verdicts(m_source), ElementsAre(kValid));

    // A field taken back leaves the form that holds the signature as it was.
    const HostDoc doc = Open(m_source);
    const HostDocForm form = HostDocGetForm(doc);
    // The one field is pdfsig's. The count is taken again after a new field has been added and
    // discarded.
    EXPECT_EQ(HostInterFormCountFields(HostDocFormGetInterForm(form), L""), 1);
    AddField(doc, 0, {0, 0, 10, 10}, NewSignature(doc));
    HostDocFormDiscardNewFields(form);
    EXPECT_EQ(HostInterFormCountFields(HostDocFormGetInterForm(form), L""), 1);

    ASSERT_TRUE(SignOnce(doc, m_target));
    EXPECT_FALSE(Appended(m_target, m_source).empty());
    EXPECT_TRUE(IsSoundPdf(m_target));
    EXPECT_THAT(Verdicts(m_target), ElementsAre(kValid, kValid));

    const Path again = m_folder / L"signed twice.pdf";
    // The target is opened anew for the third signature, because a document that has just been
    // signed refuses to be signed again.
    ASSERT_TRUE(SignOnce(Open(m_target), again));
    EXPECT_FALSE(Appended(again, m_target).empty());
    EXPECT_TRUE(IsSoundPdf(again));
    EXPECT_THAT(Verdicts(again), ElementsAre(kValid, kValid, kValid));
}

TEST_F(SignatureComponent,
       FieldsThatShareOneDictionaryAreSignedWithOneSignatureBesideAnExistingForm)
{
    // Object 3 is a filled text field on the first page, which the signing has to leave as it is.
    WritePdf(m_source, {{TextContent("One"), "/Annots [3 0 R]"}, {TextContent("Two")}},
             {"/AcroForm << /Fields [3 0 R] /DA (/Helv 0 Tf 0 g) >>",
              {"<< /Type /Annot /Subtype /Widget /FT /Tx /T (Name) /V (Ann) /Rect [72 72 272 96] "
               "/P 4 0 R >>"}});
    const HostDoc doc = Open(m_source);
    const HostInterForm form = HostDocFormGetInterForm(HostDocGetForm(doc));
    EXPECT_EQ(HostInterFormCountFields(form, L""), 1);
    const HostPdfDict root = HostPdfDocGetRoot(HostDocGetPdfDoc(doc));

    // Fields that are taken back leave the form as it was.
    AddField(doc, 0, {0, 0, 10, 10}, NewSignature(doc));
    // Adding a signature field sets both flags: 1, the document has signatures, and 2, it may only
    // be appended to.
    EXPECT_EQ(HostPdfDictGetInteger(HostPdfDictGetDict(root, "AcroForm"), "SigFlags"), 3);
    HostDocFormDiscardNewFields(HostDocGetForm(doc));
    // Looked up again after the discard, in case the form's dictionary is no longer the same one.
    // The old field must be the single one left both in the form and on the page, and the flags
    // must be gone.
    const HostPdfDict acroForm = HostPdfDictGetDict(root, "AcroForm");
    EXPECT_EQ(HostPdfArrayGetCount(HostPdfDictGetArray(acroForm, "Fields")), 1);
    EXPECT_FALSE(HostPdfDictHasKey(acroForm, "SigFlags"));
    EXPECT_EQ(HostPdfArrayGetCount(
                  HostPdfDictGetArray(HostPdfDocGetPageDict(HostDocGetPdfDoc(doc), 0), "Annots")),
              1);

    const int signature = NewSignature(doc);
    const HostPdfDict first = AddField(doc, 0, {100, 600, 300, 660}, signature);
    PaintBlack(doc, first);
    // The middle of the first field is 200, 630, counted from the bottom of a page 792 high. The
    // window's point counts from the top, so its height is 792 - 630 = 162.
    const PagePoint inFirst{0, 200, 792 - 630};
    const HostPdfDict second = AddField(doc, 1, {100, 300, 300, 360}, signature);
    const HostPdfDict third = AddField(doc, 1, {100, 100, 300, 160}, signature);
    // Fields count once they are named.
    EXPECT_EQ(HostInterFormCountFields(form, L""), 1);
    HostPdfDictSetDirectElement(first, "T", HostPdfTextNewFromUnicode(L"Signature1"));
    EXPECT_EQ(HostInterFormCountFields(form, L""), 2);
    EXPECT_EQ(HostInterFormCountFields(form, L"Signature1"), 1);

    ASSERT_TRUE(Sign(doc, {{first, 0}, {second, 1}, {third, 1}}, m_target));
    // Three fields, one dictionary: the handler is asked once, on the last field.
    EXPECT_EQ(m_signCalls, 1);
    EXPECT_EQ(m_window.PixelAt(inFirst), RGB(0, 0, 0)) << "the open document shows the field";
    EXPECT_TRUE(IsSoundPdf(m_target));
    // pdfsig gives a verdict for each field, so the one signature shows up three times.
    EXPECT_THAT(Verdicts(m_target), ElementsAre(kValid, kValid, kValid));
    const std::string text = PdfAsText(m_target);
    // The text field keeps its value, and the form its default appearance, with the old field
    // still first in the list.
    EXPECT_NE(text.find("/Subtype /Widget /T (Name) /Type /Annot /V (Ann)"), std::string::npos);
    EXPECT_NE(text.find("/DA (/Helv 0 Tf 0 g) /Fields [ 3 0 R "), std::string::npos);
    EXPECT_NE(text.find("/SigFlags 3"), std::string::npos);
}

TEST_F(SignatureComponent, ASignatureThatDoesNotFitFailsAndLeavesTheTargetAlone)
{
    WriteTextPdf(m_source, {"One"});
    // Bytes that are no PDF make it plain if the failed signing so much as touched the target.
    WriteBytes(m_target, "what was there");
    const HostDoc doc = Open(m_source);
    m_answer = Answer::Oversized;
    EXPECT_FALSE(SignOnce(doc, m_target));
    EXPECT_EQ(ReadBytes(m_target), "what was there");
    EXPECT_THAT(m_messages.TakeTexts(),
                ElementsAre(HasSubstr(L"larger than the room that is kept for it")));
    const editor::Document& document = editor::Use(doc);
    // A failed signing leaves the document at its own path and still modified, for the added field
    // is in it, and the handler is not told that its dictionary is done.
    EXPECT_TRUE(document.IsAt(m_source));
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(m_released.empty());

    // Nothing of the attempt stays in the way of the next.
    HostDocFormDiscardNewFields(HostDocGetForm(doc));
    m_answer = Answer::Sign;
    ASSERT_TRUE(SignOnce(doc, m_target));
    EXPECT_THAT(Verdicts(m_target), ElementsAre(kValid));
}

TEST_F(SignatureComponent, AfterAFailureTheFieldsGoBackAndTheNextSigningWorks)
{
    WriteTextPdf(m_source, {"One"});
    const std::string original = ReadBytes(m_source);
    const HostDoc doc = Open(m_source);
    const HostDocForm form = HostDocGetForm(doc);

    m_answer = Answer::Fail;
    // The target is the open file itself, so a failure that came after writing had begun would
    // show in its bytes.
    EXPECT_FALSE(SignOnce(doc, m_source));
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty()) << "the handler tells of its own";
    EXPECT_EQ(ReadBytes(m_source), original);
    HostDocFormDiscardNewFields(form);
    const HostPdfDict root = HostPdfDocGetRoot(HostDocGetPdfDoc(doc));
    // This file had neither a form nor annotations, so the discard must remove the entries
    // themselves and not leave empty ones behind.
    EXPECT_FALSE(HostPdfDictHasKey(root, "AcroForm"));
    EXPECT_FALSE(HostPdfDictHasKey(HostPdfDocGetPageDict(HostDocGetPdfDoc(doc), 0), "Annots"));

    // Fields that would need a signature each.
    m_answer = Answer::Sign;
    // Two calls of NewSignature make two dictionaries, and one signing can fill just one of them.
    const HostPdfDict one = AddField(doc, 0, {0, 0, 10, 10}, NewSignature(doc));
    const HostPdfDict other = AddField(doc, 0, {20, 0, 30, 10}, NewSignature(doc));
    EXPECT_FALSE(Sign(doc, {{one, 0}, {other, 0}}, m_source));
    EXPECT_THAT(m_messages.TakeTexts(), ElementsAre(HasSubstr(L"do not share one signature")));
    HostDocFormDiscardNewFields(form);

    // A folder that is not there.
    EXPECT_FALSE(SignOnce(doc, m_folder / L"missing" / L"signed.pdf"));
    EXPECT_THAT(m_messages.TakeTexts(), ElementsAre(HasSubstr(L"could not be written")));
    HostDocFormDiscardNewFields(form);

    // Saved over the open file.
    ASSERT_TRUE(SignOnce(doc, m_source));
    EXPECT_TRUE(ReadBytes(m_source).starts_with(original));
    EXPECT_TRUE(IsSoundPdf(m_source));
    EXPECT_THAT(Verdicts(m_source), ElementsAre(kValid));

    // Signing the same document again before it is read anew would break the first signature.
    EXPECT_FALSE(SignOnce(doc, m_target));
    EXPECT_THAT(m_messages.TakeTexts(), ElementsAre(HasSubstr(L"Open the signed file")));
    EXPECT_FALSE(std::filesystem::exists(m_target));
}

// A field that was made and never given goes into the file as an empty signature field, and keeps
// its value while the signing has not gone through.
TEST_F(SignatureComponent, SignsOnlyTheFieldsThatItIsGiven)
{
    WriteTextPdf(m_source, {"One"});
    const HostDoc doc = Open(m_source);
    const int signature = NewSignature(doc);
    const HostPdfDict first = AddField(doc, 0, {100, 600, 300, 660}, signature);
    const HostPdfDict last = AddField(doc, 0, {100, 500, 300, 560}, signature);

    // The first field is not part of this attempt. If the failure had cost it its value, the
    // signing of both below would yield one verdict and not two.
    m_answer = Answer::Fail;
    EXPECT_FALSE(Sign(doc, {{last, 0}}, m_target));
    m_answer = Answer::Sign;
    ASSERT_TRUE(Sign(doc, {{first, 0}, {last, 0}}, m_target));
    EXPECT_THAT(Verdicts(m_target), ElementsAre(kValid, kValid));

    const Path other = WriteTextPdf(m_folder / L"other.pdf", {"Other"});
    const Path otherSigned = m_folder / L"other signed.pdf";
    const HostDoc otherDoc = Open(other);
    const int shared = NewSignature(otherDoc);
    AddField(otherDoc, 0, {100, 600, 300, 660}, shared);
    ASSERT_TRUE(
        Sign(otherDoc, {{AddField(otherDoc, 0, {100, 500, 300, 560}, shared), 0}}, otherSigned));
    // The field that was not given has no verdict line and so does not count here; the check below
    // finds it in pdfsig's full output.
    EXPECT_THAT(Verdicts(otherSigned), ElementsAre(kValid));
    EXPECT_THAT(RunNative({"pdfsig", "-nocert", NativePath(otherSigned)}).output,
                HasSubstr("The signature form field is not signed."));
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
}

// A field alone is refused without a word, since its caller goes on to tell; the call that would
// have written the file tells of its refusal itself.
TEST_F(SignatureComponent, ARefusedRequestIsToldOnlyByTheCallThatEndsTheSigning)
{
    WriteTextPdf(m_source, {"One"});
    const Path other = WriteTextPdf(m_folder / L"other.pdf", {"Other"});
    const HostDoc doc = Open(m_source);
    // The field lies in the other document although its signature number comes from this one.
    const HostPdfDict strange = AddField(Open(other), 0, {100, 600, 300, 660}, NewSignature(doc));
    const HostPdfDict field = AddField(doc, 0, {100, 600, 300, 660}, NewSignature(doc));

    SignParamBlock params;
    SignFieldBlock block;
    block.doc = HostDocGetPdfDoc(doc);
    wcsncpy(block.targetPath, m_target.c_str(), std::size(block.targetPath) - 1);
    block.field = strange;
    EXPECT_FALSE(SignatureExtSignField(m_table, &params, &block)) << "a field of another document";
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
    // The same request again, now as the last field: still refused, but this time with a message.
    params.lastField = 1;
    EXPECT_FALSE(SignatureExtSignField(m_table, &params, &block));
    EXPECT_THAT(m_messages.TakeTexts(), ElementsAre(HasSubstr(L"was not made for it")));

    block.field = field;
    // Fills the whole array, so no terminating zero is left in it.
    std::fill(std::begin(block.targetPath), std::end(block.targetPath), L'x');
    EXPECT_FALSE(SignatureExtSignField(m_table, &params, &block)) << "a path without its end";
    EXPECT_THAT(m_messages.TakeTexts(), ElementsAre(HasSubstr(L"no valid path")));
    // Both requests were turned down before the handler was asked for anything.
    EXPECT_EQ(m_signCalls, 0);
    EXPECT_FALSE(std::filesystem::exists(m_target));
}

TEST_F(SignatureComponent, ADocumentClosedWhileTheHandlerWaitsIsNotWritten)
{
    WriteTextPdf(m_source, {"One"});
    // The handler closes this document and then hands back a good signature all the same, so it is
    // the signing that must notice that the document is gone. The handle may not be used after the
    // call below.
    m_closing = Open(m_source);
    m_answer = Answer::CloseDocument;
    EXPECT_FALSE(SignOnce(m_closing, m_target));
    EXPECT_EQ(m_signCalls, 1);
    EXPECT_FALSE(std::filesystem::exists(m_target));
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
}

TEST_F(SignatureComponent, ARepairedFileIsWrittenWholeUnlessItHoldsASignature)
{
    const auto damage = PointCrossReferencesAstray;
    WriteTextPdf(m_source, {"One"});
    damage(m_source);
    // The cross-references no longer fit, so the file is repaired on opening. There is no sound
    // table that an update could build on, and the target does not begin with the source's bytes.
    ASSERT_TRUE(SignOnce(Open(m_source), m_target));
    EXPECT_TRUE(Appended(m_target, m_source).empty());
    EXPECT_TRUE(IsSoundPdf(m_target));
    EXPECT_THAT(Verdicts(m_target), ElementsAre(kValid));

    const Path damaged = m_folder / L"damaged.pdf";
    // A copy is damaged, because the signed file is still open as the document's own.
    std::filesystem::copy_file(m_target, damaged);
    damage(damaged);
    const Path refused = m_folder / L"refused.pdf";
    // A signature covers bytes at fixed places. Writing the file whole would move them and break
    // it, so the signing is refused.
    EXPECT_FALSE(SignOnce(Open(damaged), refused));
    EXPECT_THAT(m_messages.TakeTexts(), ElementsAre(HasSubstr(L"had to be repaired")));
    EXPECT_FALSE(std::filesystem::exists(refused));
}

// Written whole, it opens as the original did: with the same passwords, the same permissions and
// the same key.
TEST_F(SignatureComponent, ARepairedEncryptedFileKeepsItsEncryption)
{
    // Bytes ahead of the header shift the whole file, so that its offsets no longer fit although
    // none of them was changed.
    const auto junkBeforeHeader = [](const Path& file) {
        WriteBytes(file, "Received: by a gateway\r\n\r\n" + ReadBytes(file));
    };
    const struct {
        const char* name;
        std::vector<std::string> rewrite;
        std::string password;
        void (*damage)(const Path&);
    } cases[] = {
        {"AES-256", {"--encrypt", "", "owner", "256", "--"}, "", PointCrossReferencesAstray},
        {"AES-128 with a user password and no printing",
         {"--encrypt", "user", "owner", "128", "--use-aes=y", "--print=none", "--"},
         "user",
         PointCrossReferencesAstray},
        {"linearized AES-256 after other bytes",
         {"--linearize", "--encrypt", "", "owner", "256", "--extract=n", "--"},
         "",
         junkBeforeHeader},
    };
    for (const auto& [name, rewrite, password, damage] : cases) {
        SCOPED_TRACE(name);
        RewriteWithQpdf(WriteTextPdf(m_source, {"One"}), rewrite);
        // Read before the damage is done, as the measure for the signed file.
        const std::string encryption = EncryptionAsQpdfShowsIt(m_source, password);
        damage(m_source);
        const HostDoc doc = Open(m_source, password.c_str());
        // Without a repair the file would be signed by an update, and the test would pass without
        // trying the case that it is for.
        ASSERT_TRUE(editor::Use(doc).Pdf().WasRepaired());

        ASSERT_TRUE(SignOnce(doc, m_target));
        EXPECT_TRUE(IsSoundPdf(m_target, password));
        EXPECT_EQ(EncryptionAsQpdfShowsIt(m_target, password), encryption);
        // Opening with the user password alone would not show that the owner password was kept
        // too.
        EXPECT_THAT(EncryptionAsQpdfShowsIt(m_target, "owner"),
                    HasSubstr("Supplied password is owner password"));
        EXPECT_THAT(Verdicts(m_target, password), ElementsAre(kValid));
        EXPECT_EQ(editor::PdfDocument::OpenFile(m_target, password).status, kPdfOpened);
        // An empty user password opens without asking; the second case, with "user", must still
        // ask for it.
        EXPECT_EQ(editor::PdfDocument::OpenFile(m_target).status,
                  password.empty() ? kPdfOpened : kPdfNeedsPassword);
        EXPECT_TRUE(HostDocClose(doc, 0, 0, 0));
    }
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
}

// The file's identifier stands in an object of its own, which the repair has the engine read with
// the key as though it were content; written with it, the file would open for no password.
TEST_F(SignatureComponent, AnEncryptionThatCannotBeWrittenAgainIsRefused)
{
    // With this older encryption the file's identifier is part of what the key is made from, so a
    // changed identifier means another key.
    RewriteWithQpdf(WriteTextPdf(m_source, {"One"}),
                    {"--allow-weak-crypto", "--encrypt", "", "owner", "128", "--use-aes=n", "--"});
    std::string bytes = ReadBytes(m_source);
    const size_t id = bytes.find("/ID [");
    const size_t idEnd = bytes.find(']', id) + 1;
    // Skips the four characters of "/ID " and keeps the array with both its brackets, as idEnd is
    // one past the closing one.
    const std::string identifier = bytes.substr(id + 4, idEnd - id - 4);
    bytes.replace(id, idEnd - id, "/ID 99 0 R");
    // The new object goes right before the last cross-reference table. "startxref" is not found by
    // mistake, since the search wants the line break directly before "xref".
    bytes.insert(bytes.rfind("\nxref") + 1, "99 0 obj\n" + identifier + "\nendobj\n");
    PointCrossReferencesAstray(WriteBytes(m_source, bytes));

    EXPECT_FALSE(SignOnce(Open(m_source), m_target));
    EXPECT_THAT(m_messages.TakeTexts(),
                ElementsAre(HasSubstr(L"would not open with its passwords. Nothing was written.")));
    EXPECT_FALSE(std::filesystem::exists(m_target));
}

TEST_F(SignatureComponent, ValidationInformationIsAppendedAndKeepsTheSignatureValid)
{
    // The signer's certificate and another, as a chain has them.
    m_chain = m_folder / L"authority.pem";
    ASSERT_EQ(RunNative({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                         NativePath(m_folder / L"authority key.pem"), "-out", NativePath(m_chain),
                         "-days", "2", "-subj", "/CN=Velmor Test Authority"})
                  .status,
              0);
    WriteTextPdf(m_source, {"One"});
    ASSERT_TRUE(SignOnce(Open(m_source), m_target));

    const HostHiddenDoc opened(HostDocOpen(m_target.c_str(), "", 0, 0));
    ASSERT_TRUE(opened);
    // This changes the open document alone; the save below is what writes it out, as an update
    // behind the signed bytes.
    ASSERT_TRUE(SignatureExtAddValidationInfo(m_table, opened.get()));
    const Path withInfo = m_folder / L"with validation.pdf";
    ASSERT_TRUE(HostDocSaveAs(opened.get(), withInfo.c_str(), 0, 0, 1, 1));

    EXPECT_FALSE(Appended(withInfo, m_target).empty());
    EXPECT_TRUE(IsSoundPdf(withInfo));
    EXPECT_THAT(Verdicts(withInfo), ElementsAre(kValid));
    EXPECT_THAT(PdfAsText(withInfo), HasSubstr("/DSS"));
    for (const Path& pem : {m_certificate, m_chain}) {
        const Path der = m_folder / L"certificate.der";
        ASSERT_EQ(RunNative({"openssl", "x509", "-in", NativePath(pem), "-outform", "DER", "-out",
                             NativePath(der)})
                      .status,
                  0);
        // Finding the DER bytes as they are means that the certificates are stored without
        // compression. The one from the chain was carried in the signature and must be there too.
        EXPECT_THAT(Appended(withInfo, m_target), HasSubstr(ReadBytes(der))) << pem;
    }

    // Asked again, it adds no certificate twice.
    const HostHiddenDoc reopened(HostDocOpen(withInfo.c_str(), "", 0, 0));
    ASSERT_TRUE(SignatureExtAddValidationInfo(m_table, reopened.get()));
    const Path again = m_folder / L"with validation again.pdf";
    ASSERT_TRUE(HostDocSaveAs(reopened.get(), again.c_str(), 0, 0, 1, 1));
    // Needed for the next check: if the file did not begin with the earlier one, Appended would be
    // empty and the search would find nothing for the wrong reason.
    ASSERT_TRUE(ReadBytes(again).starts_with(ReadBytes(withInfo)));
    // A certificate is stored as a stream, so an update without any has added none.
    EXPECT_EQ(Appended(again, withInfo).find("stream"), std::string::npos);

    // A document without signatures has nothing to add.
    const HostHiddenDoc plain(HostDocOpen(m_source.c_str(), "", 0, 0));
    // The source is still unsigned, as its signature was written to the target.
    EXPECT_FALSE(SignatureExtAddValidationInfo(m_table, plain.get()));
}

} // namespace
