/*
 * Builds, changes, saves and reopens small PDF documents through the HostPdf calls and checks what
 * becomes of the handles they give out. Objects are made loose, hung into a document, changed
 * through the old handle and looked for in the written file. Other cases follow a handle past the
 * end of its document, offer arguments that must be turned down, and let several threads work on
 * one document.
 */
#include "platform/editor/pdf/document.h"
#include "plugin/base/pdf_file.h"
#include "plugin/base/pdf_strings.h"
#include "tests/support/editor_test.h"
#include "tests/support/pdf_files.h"

#include <thread>

namespace {

using namespace test;
using testing::HasSubstr;
using testing::Not;
using PdfObjects = EditorTest;

TEST_F(PdfObjects, NewObjectsStayUsableAfterTheyWereHandedOver)
{
    const PdfFile file(WriteTextPdf(m_folder / L"in.pdf", {"One"}));
    const HostPdfDoc doc = file.doc();

    const HostPdfDict state = HostPdfDictNew();
    // The state gets its number while still empty, because the reference below needs that number.
    // It is filled later through the same handle.
    const int stateNumber = HostPdfDocAddIndirect(doc, state);
    const HostPdfDict formDict = HostPdfDictNew();
    const HostPdfDict resources = HostPdfDictNew();
    const HostPdfDict states =
        HostPdfObjGetDict(HostPdfDictSetNewElement(resources, "ExtGState", kPdfObjDict));
    ASSERT_TRUE(HostPdfDictSetElement(formDict, "Resources", resources, nullptr));
    ASSERT_TRUE(HostPdfDictSetReference(states, "G", doc, stateNumber));
    const HostPdfArray box = HostPdfArrayNew();
    ASSERT_TRUE(HostPdfDictSetDirectElement(formDict, "BBox", box));
    const HostPdfStream form = HostPdfStreamNew();
    // The length counts the bytes without the terminator. The stream takes formDict as its own
    // dictionary, which the comparison of handles below confirms.
    ASSERT_TRUE(HostPdfStreamInit(form, "first", 5, formDict));
    const int formNumber = HostPdfDocAddIndirect(doc, form);
    ASSERT_TRUE(HostPdfDictSetElement(file.Page(0), "Form", form, doc));

    // By now these objects belong to another object or to the document. The changes go through the
    // handles from before, so the saved file shows whether they reached the real objects or mere
    // copies.
    EXPECT_TRUE(HostPdfArrayAddInteger(box, 7));
    EXPECT_TRUE(HostPdfArrayAddNumber(box, 1.5F));
    EXPECT_TRUE(HostPdfDictSetNumber(state, "ca", 0.25F));
    EXPECT_TRUE(HostPdfDictSetBoolean(states, "Late", 1));
    EXPECT_TRUE(HostPdfDictSetMatrix(formDict, "Matrix", {0, 1, -1, 0, 0, 0}));

    EXPECT_EQ(HostPdfDocGetIndirect(doc, formNumber), form);
    EXPECT_EQ(HostPdfDictGetStream(file.Page(0), "Form"), form);
    EXPECT_EQ(HostPdfObjGetType(form), kPdfObjStream);
    EXPECT_EQ(HostPdfStreamGetDict(form), formDict);
    EXPECT_EQ(HostPdfDictGetDict(HostPdfDictGetDict(formDict, "Resources"), "ExtGState"), states);
    // This lookup follows the reference to the state itself, while the raw lookup after it stops
    // at the reference.
    EXPECT_EQ(HostPdfDictGetDict(states, "G"), state);
    EXPECT_EQ(HostPdfObjGetType(HostPdfDictGetRawElement(states, "G")), kPdfObjReference);
    // Adding an object that already has a number gives that number back, not a second one.
    EXPECT_EQ(HostPdfDocAddIndirect(doc, form), formNumber);

    const Path out = m_folder / L"out.pdf";
    ASSERT_TRUE(HostPdfDocSaveAs(doc, out.c_str(), kPdfSaveDefault, 0));
    EXPECT_THAT(PdfAsText(out),
                AllOf(HasSubstr("/BBox [ 7 1.5 ] /Matrix [ 0 1 -1 0 0 0 ]"),
                      HasSubstr("/Late true"), HasSubstr("/ca .25"), HasSubstr("stream first")));

    ASSERT_TRUE(HostPdfStreamSetData(form, "second", 6, 0, 0));
    // Once its number is deleted, the reference in G resolves to null and the next save no longer
    // writes the state's /ca.
    HostPdfDocDeleteIndirect(doc, stateNumber);
    EXPECT_EQ(HostPdfDictGetDict(states, "G"), nullptr);
    ASSERT_TRUE(HostPdfDocSaveAs(doc, out.c_str(), kPdfSaveDefault, 0));
    EXPECT_TRUE(IsSoundPdf(out));
    EXPECT_THAT(PdfAsText(out), AllOf(HasSubstr("stream second"), Not(HasSubstr("/ca "))));
}

TEST_F(PdfObjects, StringsAndTextsSurviveAFile)
{
    // The length is given because the zero byte would otherwise end the string after one
    // character. Brackets, backslash and line ends have a meaning of their own in PDF strings, yet
    // the same 8 bytes must come back.
    const std::string bytes("a\0(\\)\r\n\xFF", 8);
    const std::wstring text = L"Zo\u00EB \u7F72\u540D \U0001F58A";
    const Path out = m_folder / L"out.pdf";
    const HostPdfDocGuard doc(HostPdfDocNew());
    ASSERT_TRUE(SetPdfString(HostPdfDocGetRoot(doc.get()), "Bytes", bytes));
    ASSERT_TRUE(SetPdfText(HostPdfDocGetRoot(doc.get()), "Text", text));
    ASSERT_TRUE(HostPdfDocSaveAs(doc.get(), out.c_str(), kPdfSaveDefault, 0));

    const PdfFile file(out);
    const HostPdfDict catalog = HostPdfDocGetRoot(file.doc());
    EXPECT_EQ(GetPdfString(catalog, "Bytes"), bytes);
    EXPECT_EQ(GetPdfText(catalog, "Text"), text);
    EXPECT_EQ(GetPdfString(catalog, "Type"), "Catalog");
    // The missing dictionary comes back as null, and reading from that must give an empty string.
    EXPECT_EQ(GetPdfString(HostPdfDictGetDict(catalog, "Absent"), "Type"), "");
    EXPECT_EQ(HostPdfDictGetRect(catalog, "Absent"), HostFloatRect());
}

TEST_F(PdfObjects, AHandleLastsThroughChangesAndSavesAndEndsWithItsDocument)
{
    const Path path = WritePdf(m_folder / L"in.pdf", {{"", "/PieceInfo << /A << /N 1 >> >>"}});
    HostPdfDict piece = nullptr;
    {
        const PdfFile file(path);
        const auto find = [&] {
            return HostPdfDictGetDict(HostPdfDictGetDict(file.Page(0), "PieceInfo"), "A");
        };
        piece = find();
        ASSERT_TRUE(HostPdfDictSetInteger(piece, "N", 2));
        // The save goes to the path the document was opened from, and the handle must outlive that
        // as well as the new page.
        ASSERT_TRUE(HostPdfDocSaveAs(file.doc(), path.c_str(), kPdfSaveWithoutUnused, 0));
        ASSERT_NE(HostPdfDocInsertPage(file.doc(), 1), nullptr);
        EXPECT_EQ(find(), piece);
        EXPECT_EQ(HostPdfDictGetInteger(piece, "N"), 2);
    }
    // The document went with the block above, so the handle is stale: reading gives 0, not the 2
    // stored earlier, and the audit lists exactly one finding.
    EXPECT_EQ(HostPdfDictGetInteger(piece, "N"), 0);
    EXPECT_THAT(editor::ledger::Audit(), testing::ElementsAre(HasSubstr("used after its release")));
}

TEST_F(PdfObjects, WhatWouldDamageADocumentIsRefusedAndNothingLeaks)
{
    const HostPdfDocGuard doc(HostPdfDocNew());
    const HostPdfDocGuard other(HostPdfDocNew());
    const HostPdfDict catalog = HostPdfDocGetRoot(doc.get());
    const HostPdfDict foreign = HostPdfDocGetRoot(other.get());

    // An object may refer only to its own document, and 0 is no valid object number.
    EXPECT_FALSE(HostPdfDictSetReference(catalog, "K", other.get(), 1));
    EXPECT_FALSE(HostPdfDictSetReference(catalog, "K", doc.get(), 0));
    EXPECT_FALSE(HostPdfDictSetElement(catalog, "K", foreign, doc.get()));
    EXPECT_FALSE(HostPdfDictSetElementCopy(catalog, "K", foreign));
    // A PDF stream has to be an indirect object, so it cannot be a direct element.
    EXPECT_FALSE(HostPdfDictSetDirectElement(catalog, "K", HostPdfStreamNew()));
    EXPECT_FALSE(HostPdfDictSetDirectElement(nullptr, "K", HostPdfDictNew()));
    EXPECT_EQ(HostPdfDocAddIndirect(doc.get(), foreign), 0);
    EXPECT_FALSE(HostPdfDictHasKey(catalog, "K"));

    const HostPdfArray circle = HostPdfArrayNew();
    // An array inside itself would be a structure without an end.
    EXPECT_FALSE(HostPdfArrayAdd(circle, circle));
}

TEST_F(PdfObjects, WorkersShareADocument)
{
    constexpr int kWorkers = 4;
    constexpr int kRounds = 20;
    const HostPdfDocGuard doc(HostPdfDocNew());
    {
        std::vector<std::jthread> workers;
        workers.reserve(kWorkers);
        for (int worker = 0; worker < kWorkers; ++worker) {
            workers.emplace_back([&] {
                for (int round = 0; round < kRounds; ++round) {
                    // Position 0 exists whatever the other threads have inserted so far.
                    EXPECT_TRUE(HostPdfDictSetDirectElement(HostPdfDocInsertPage(doc.get(), 0),
                                                            "PieceInfo", HostPdfDictNew()));
                    const HostPdfDocGuard own(HostPdfDocNew());
                    EXPECT_TRUE(HostPdfDocImportPages(own.get(), 0, doc.get()));
                }
            });
        }
    }
    const Path out = m_folder / L"out.pdf";
    ASSERT_TRUE(HostPdfDocSaveAs(doc.get(), out.c_str(), kPdfSaveDefault, 0));
    EXPECT_TRUE(IsSoundPdf(out));
    // Leaving the block above joined the threads, so the file must hold 4 * 20 = 80 pages.
    EXPECT_EQ(PageTexts(out).size(), size_t{kWorkers * kRounds});
}

} // namespace
