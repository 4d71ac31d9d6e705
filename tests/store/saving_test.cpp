/*
 * Runs signatures through the store's import, save, merge, remove, index and transaction calls and
 * checks what reaches the disk. Two kinds of state have to agree here: the list in theApp, whose
 * items name pages by file and index, and the PDF files that hold these pages. A removal therefore
 * goes to the file first, then to the list, and last renumbers the items that stay. Several tests
 * end with RestartAndLoad, so that nothing still in memory can stand in for the file. Refused or
 * undone changes are judged by comparing snapshots of the whole folder.
 */
#include "plugin/base/bitmaps.h"
#include "plugin/base/pdf_file.h"
#include "store/default_font.h"
#include "store/signature_index.h"
#include "store/signature_pages.h"
#include "store/signature_records.h"
#include "store/store_transaction.h"
#include "tests/store/store_test.h"

namespace {

using namespace test;
using testing::ElementsAre;
using testing::Pair;

class StoreSaving : public StoreTest {
protected:
    // Both parts as new pages of the current signature file, still without records.
    static SignatureItem Import(HostArgb ink)
    {
        // The list's present count is passed as the order of the new item. The item is only
        // returned, not added to the list here, so a test that wants to see it in the list has to
        // save and load.
        std::optional<SignatureItem> item = ImportPages(ink, List().Count());
        // An ASSERT cannot be used in a function that returns a value, so a failed import is
        // recorded and the test goes on with an empty item.
        EXPECT_TRUE(item);
        return item ? std::move(*item) : SignatureItem();
    }

    static bool Remove(int index)
    {
        // The file is changed before the list. If the store refuses, the list keeps its item and
        // still matches the file; AFailedWriteIsReportedAndChangesNothing goes on using Item(0)
        // after such a refusal.
        const std::optional<RemovedPages> removed = RemoveStoredSignature(Item(index));
        if (removed) {
            // The item goes before the renumbering, so that only items with remaining pages are
            // adjusted. What was removed is held in the returned value, not in the item.
            List().m_items.erase(List().m_items.begin() + index);
            RenumberSignPagesAfterRemoval(*removed);
        }
        return removed.has_value();
    }
};

// Turns an item into a tuple that can be compared and kept after the item is gone. The sign
// objects, with their file and page, and the password are not part of it, so tests check those
// separately.
auto Describe(const SignatureItem& item)
{
    std::vector<std::vector<LONG>> strokes;
    for (const StrokeList* list : {&item.m_fullStrokes, &item.m_initialsStrokes}) {
        for (const Stroke& stroke : *list) {
            // Each stroke becomes one flat row, so {1, 2}, {-3, 400} gives 1, 2, -3, 400. The row
            // is added before its points are read, which lets a stroke without points still count.
            strokes.emplace_back();
            for (const POINT& point : stroke)
                strokes.back().insert(strokes.back().end(), {point.x, point.y});
        }
    }
    return std::tuple(item.m_nCreateMethod, item.m_bDefault, item.m_bTransparent,
                      item.m_crTextColor, item.m_strFullFont, item.m_strInitialsFont,
                      item.m_strFullText, item.m_strInitialsText, item.m_strFullImage,
                      item.m_strInitialsImage, strokes);
}

TEST_F(StoreSaving, TypedAndDrawnRecordsComeBackUnchanged)
{
    std::vector<decltype(Describe(SignatureItem()))> saved;
    {
        // Both items end with this block, so their objects are released before the editor
        // restarts; only the descriptions live on.
        SignatureItem typed = Import(kRedInk);
        typed.m_strFullFont = L"Kaushan Script";
        typed.m_strInitialsFont = L"Dancing Script";
        // Parentheses and the backslash have a meaning of their own in PDF strings, and the
        // Cyrillic and Greek letters do not fit a single-byte Latin encoding. All of them must
        // come back as they were.
        typed.m_strFullText = L"Zo\u00eb (\u0416\u03a9) \\";
        typed.m_strInitialsText = L"Z";
        typed.m_crTextColor = RGB(255, 0, 128);
        typed.m_bDefault = true;

        SignatureItem drawn = Import(kBlueInk);
        drawn.m_nCreateMethod = CreateMethod::Drawn;
        // The empty stroke in the middle and the negative coordinate are the edge cases: neither
        // may be dropped or shift the strokes behind it.
        drawn.m_fullStrokes = {{{1, 2}, {-3, 400}}, {}, {{5, 6}}};
        drawn.m_initialsStrokes = {{{7, 8}}};
        drawn.m_bTransparent = true;

        for (const SignatureItem* item : {&typed, &drawn}) {
            ASSERT_TRUE(SaveSignatureItemToFile(*item));
            saved.push_back(Describe(*item));
        }
    }
    SaveDefaultFontName(L"Kaushan Script");
    RestartAndLoad();

    // This has to be an ASSERT, since Item(0) and Item(1) below throw when the list is shorter.
    ASSERT_THAT(Inks(), ElementsAre(kRedInk, kBlueInk));
    EXPECT_THAT(saved, ElementsAre(Describe(Item(0)), Describe(Item(1))));
    EXPECT_TRUE(PassesQpdf(GetCurrentSignFilePath()));
    EXPECT_THAT(ListFiles(Profile().tempFolder), ElementsAre(L"TempStamp"));
    EXPECT_EQ(ReadDefaultFontName(), L"Kaushan Script");
}

TEST_F(StoreSaving, AnImportedPictureBeginsTheSharedFileOrJoinsIt)
{
    const SignatureItem item = Import(kRedInk);
    const Path shared = GetCurrentSignFilePath();
    EXPECT_TRUE(shared.filename().wstring().starts_with(L"QXPS"));
    EXPECT_EQ(shared, m_signatures / shared.filename());
    // The full signature is imported first and begins the file as page 0; the initials then join
    // the same file as page 1.
    EXPECT_EQ(HostSignObjGetPageIndex(item.m_pFullSignObj.get()), 0);
    EXPECT_EQ(HostSignObjGetPageIndex(item.m_pInitialsSignObj.get()), 1);

    // A signature is three times as wide as it is high, its initials square.
    const PdfFile file(shared);
    ASSERT_EQ(file.PageCount(), 2);
    // The height is stored relative to the width in whole percent: a third of the width gives 33,
    // a square 100.
    for (const auto& [page, heightPercent] : {std::pair(0, 33), std::pair(1, 100)}) {
        const HostPdfDict data = HostSignObjGetPageDataDict(file.Page(page), false);
        EXPECT_EQ(HostPdfDictGetInteger(data, "HeightPercent"), heightPercent) << page;
        EXPECT_EQ(HostPdfDictGetInteger(data, "WidthPercent"), 100) << page;
    }
    EXPECT_THAT(ListFiles(Profile().tempFolder / L"TempStamp"), testing::IsEmpty());
}

TEST_F(StoreSaving, AProtectedFileStaysProtectedThroughEveryRewrite)
{
    const Path file = StoreProtectedSignature(Profile(), {.hasInitials = false}, "open");
    LoadSignatureStore();
    const Path initials = WriteSignaturePages(m_folder / L"initials.pdf", {{{kGreenInk}, true}});
    // The stored signature has one page, so the appended initials become page 1, the index set on
    // the new object below. The password given here opens the protected target.
    ASSERT_TRUE(MergeIntoSignatureList({file, initials}, L"open", kAppendPages));

    SignatureItem& item = Item(0);
    item.m_pInitialsSignObj.reset(HostSignObjNew());
    SetSignObjPage(item.m_pInitialsSignObj.get(), file, 1);
    SetSignObjPassword(item.m_pInitialsSignObj.get(), "open");
    item.m_nCreateMethod = CreateMethod::Drawn;
    item.m_fullStrokes = {{{3, 4}, {5, 600}}, {{7, 8}}};
    item.m_initialsStrokes = {{{1, 1}}};
    item.m_crTextColor = RGB(0, 0, 200);
    item.m_strFullText = L"Changed é";
    item.m_strInitialsFont = L"Kaushan Script";
    ASSERT_TRUE(HostSignObjCommit(item.m_pInitialsSignObj.get()));
    ASSERT_TRUE(SaveSignatureItemToFile(item));
    ASSERT_TRUE(SaveSignatureDefaultFlag(item, true));
    // The call above writes the flag to the file. Setting it on the item as well makes the
    // description taken next agree with what was stored.
    item.m_bDefault = true;
    const auto saved = Describe(item);

    RestartAndLoad();
    EXPECT_EQ(Describe(Item(0)), saved);
    EXPECT_EQ(Item(0).m_strPassword, "open");
    EXPECT_EQ(InkOf(HostSignObjGetBitmap(Item(0).m_pInitialsSignObj.get())), kGreenInk);
    // Both checks are needed: the first shows that the file still asks for a password, the second
    // that the old one still opens a well-formed file.
    EXPECT_FALSE(PassesQpdf(file));
    EXPECT_TRUE(PassesQpdf(file, "open"));
}

TEST_F(StoreSaving, AFailedWriteIsReportedAndChangesNothing)
{
    const Path file = StoreSignatures(Profile(), {{kRedInk}});
    const Path source = WriteSignaturePages(m_folder / L"source.pdf", PagesOf({{}}));
    LoadSignatureStore();
    // Taken after the load, so that only the calls below can make a difference.
    const Files before = FolderContent();
    const HostSignObjGuard object(HostSignObjNew());
    const HostBitmap picture = HostSignObjGetBitmap(Item(0).m_pFullSignObj.get());
    {
        // While this handle is open others may read the file but not write, rename or delete it.
        // The store can thus prepare each change and must fail when it puts the result in place.
        CFile readableButNotReplaceable;
        ASSERT_TRUE(readableButNotReplaceable.Open(file.c_str(), CFile::shareDenyWrite));
        EXPECT_FALSE(SaveSignatureItemToFile(Item(0)));
        EXPECT_FALSE(ImportSignatureImage(picture, object.get()));
        EXPECT_FALSE(MergeIntoSignatureList({file, source}, {}, kAppendPages));
        EXPECT_FALSE(Remove(0));
    }
    // The target is free again by now, so here the failure comes from the missing input instead.
    EXPECT_FALSE(MergeIntoSignatureList({file, m_folder / L"missing.pdf"}, {}, kAppendPages));
    // An item marked this way reports success without writing; the snapshot compared below would
    // show a write.
    Item(0).m_bSkipSave = true;
    EXPECT_TRUE(SaveSignatureItemToFile(Item(0)));

    EXPECT_EQ(FolderContent(), before);
    EXPECT_TRUE(exists(source));
}

TEST_F(StoreSaving, ReplacingAndRemovingPagesLeavesTheOthersTheirOwn)
{
    // The pages are red 0 and 1, green 2, blue 3 and 4. The protected signature goes to a file of
    // its own, so its page numbers must not follow changes in this one.
    const Path file = StoreSignatures(
        Profile(), {{kRedInk}, {.ink = kGreenInk, .hasInitials = false}, {kBlueInk}});
    StoreProtectedSignature(Profile(), {.ink = kRedInk, .order = 3}, "open");
    const Path edited =
        WriteSignaturePages(m_folder / L"edited.pdf", PagesOf({{0xFF000000, "Type", false}}));
    // The last argument is a page index this time, not kAppendPages: page 2, the green one, is
    // replaced by the black page.
    ASSERT_TRUE(MergeIntoSignatureList({file, edited}, {}, 2));
    LoadSignatureStore();
    ASSERT_THAT(Inks(), ElementsAre(kRedInk, 0xFF000000, kBlueInk, kRedInk));

    // An item that has lost its objects must not end the renumbering.
    List().m_items.insert(List().m_items.begin(), std::make_unique<SignatureItem>());
    // Index 1 is the red signature, because the empty item now stands at 0. Its pages 0 and 1 go,
    // which moves black from 2 to 0 and blue from 3 and 4 to 1 and 2.
    ASSERT_TRUE(Remove(1));
    // The empty item has to leave before Inks runs, as that reads the page of each item's full
    // signature.
    List().m_items.erase(List().m_items.begin());
    EXPECT_THAT(Inks(), ElementsAre(0xFF000000, kBlueInk, kRedInk));
    EXPECT_EQ(HostSignObjGetPageIndex(Item(1).m_pInitialsSignObj.get()), 2);

    // Stopping at the first refusal matters: a failed Remove leaves the count as it is, and the
    // loop would not end.
    while (List().Count() > 0)
        ASSERT_TRUE(Remove(0));
    EXPECT_THAT(ListFiles(m_signatures), testing::IsEmpty());
    EXPECT_EQ(GetCurrentSignFilePath(), L"");
}

TEST_F(StoreSaving, ARecordKeepsWhatItsMethodDoesNotOwn)
{
    // Two signatures with two pages each, which differ in their method. Both get the same changes
    // below, so any difference in the file comes from the method.
    const Path file = StoreSignatures(Profile(), {{.method = "Import"}, {.order = 1}});
    LoadSignatureStore();
    for (SignatureItem* item : {&Item(0), &Item(1)}) {
        item->m_crTextColor = RGB(255, 0, 0);
        item->m_strFullFont = item->m_strFullText = {};
        item->m_strInitialsFont = item->m_strInitialsText = {};
        ASSERT_TRUE(SaveSignatureItemToFile(*item));
    }

    // Imported pages keep their stored colour and picture; typed ones lose their font.
    const Path plain = m_folder / L"plain.pdf";
    // This form of the file has its streams unpacked and no object streams, so the record entries
    // can be found by a plain text search.
    ASSERT_EQ(RunNative({"qpdf", "--qdf", "--object-streams=disable", NativePath(file),
                         NativePath(plain)})
                  .status,
              0);
    const std::string content = ReadBytes(plain);
    const auto count = [&](const std::string& text) {
        size_t found = 0;
        for (size_t at = content.find(text); at != std::string::npos;
             at = content.find(text, at + 1))
            ++found;
        return found;
    };
    // RGB(255, 0, 0) is the number 255, as red sits in the lowest byte. Each signature has one
    // record per page: the typed pair shows the new colour, the imported pair keeps 0, and the
    // picture stays in all four.
    EXPECT_EQ(count("/TextColor (255)"), 2);
    EXPECT_EQ(count("/TextColor (0)"), 2);
    EXPECT_EQ(count("/SignatureBase64Data"), 4);
    EXPECT_EQ(count("/TypeFont"), 0);

    RestartAndLoad();
    ASSERT_EQ(List().Count(), 2);
    // The first signature holds pages 0 and 1, the second 2 and 3.
    EXPECT_EQ(HostSignObjGetPageIndex(Item(1).m_pInitialsSignObj.get()), 3);
    EXPECT_EQ(Item(1).m_strFullFont, L"");
}

TEST_F(StoreSaving, RenumberingCountsTheRemovedPagesInFrontOfEach)
{
    const std::wstring file = m_signatures / L"shared.pdf";
    const std::wstring other = m_signatures / L"other.pdf";
    // The two removed pages, with -1 for none, and the page indexes expected afterwards, listed
    // item by item with the full signature before the initials.
    struct Case {
        int first, second;
        std::vector<int> expected;
    };
    // With 3 and 4 removed, pages 5 and 6 become 3 and 4, in whichever order the two are given.
    // With only 4 removed they become 4 and 5. Pages 1 and 2 stay, and so does page 5 of the other
    // file.
    for (const Case& removal : {Case{4, 3, {1, 2, 3, 4, 5}}, Case{3, 4, {1, 2, 3, 4, 5}},
                                Case{4, -1, {1, 2, 4, 5, 5}}, Case{-1, -1, {1, 2, 5, 6, 5}}}) {
        // Pages 1, 2, 5 and 6 of the file, an item that has lost its objects, and page 5 of
        // another file.
        List().m_items.clear();
        for (const auto& [path, full, initials] :
             {std::tuple(file, 1, 2), std::tuple(file, -1, -1), std::tuple(file, 5, 6),
              std::tuple(other, 5, -1)}) {
            auto& item = *List().m_items.emplace_back(std::make_unique<SignatureItem>());
            for (const auto& [page, part] : {std::pair(full, SignaturePart::Full),
                                             std::pair(initials, SignaturePart::Initials)}) {
                // A negative page leaves the object null. The reading loop below skips such parts,
                // so each expected list has five entries.
                if (page >= 0) {
                    PartOf(item, part).signObj.reset(HostSignObjNew());
                    SetSignObjPage(PartOf(item, part).signObj.get(), path, page);
                }
            }
        }

        RenumberSignPagesAfterRemoval(file, removal.first, removal.second);
        std::vector<int> pages;
        for (const auto& item : List().m_items) {
            for (const HostSignObj part :
                 {item->m_pFullSignObj.get(), item->m_pInitialsSignObj.get()}) {
                if (part)
                    pages.push_back(HostSignObjGetPageIndex(part));
            }
        }
        EXPECT_EQ(pages, removal.expected) << removal.first << ", " << removal.second;
    }
}

TEST_F(StoreSaving, TheIndexKeepsEveryPasswordThatItCan)
{
    // The index begins as bytes that no reader can open as a PDF. Adding an entry must start a new
    // index and keep the old bytes under a name that does not end in .pdf.
    WriteBytes(m_index, "%PDF-1.7 what is left of the passwords");
    ASSERT_TRUE(AddSignatureToList(L"C:\\b.pdf", "second", 0, false));
    ASSERT_TRUE(AddSignatureToList(L"C:\\a\u00e9.pdf", "first", 0, false));
    ASSERT_TRUE(AddSignatureToList(L"C:\\c.pdf", "third", 0, false));
    EXPECT_THAT(FolderContent(), testing::Contains(Pair(testing::Not(testing::EndsWith(L".pdf")),
                                                        "%PDF-1.7 what is left of the passwords")));
    EXPECT_THAT(ReadBytes(m_index), testing::Not(testing::HasSubstr("second")));

    const HostSignObjGuard object(HostSignObjNew());
    // The test never creates this file; the object merely names the entry to remove.
    SetSignObjPage(object.get(), L"C:\\b.pdf", 0);
    {
        // With the index locked, both an addition and a removal must report that they failed. The
        // lock ends with the block, and the same removal then succeeds.
        const FileLock lock(m_index);
        EXPECT_FALSE(AddSignatureToList(L"C:\\d.pdf", "fourth", 0, false));
        EXPECT_FALSE(RemoveSignatureFromList(object.get(), false));
    }
    EXPECT_TRUE(RemoveSignatureFromList(object.get(), false));
    // Removing an entry that is already gone counts as success.
    EXPECT_TRUE(RemoveSignatureFromList(object.get(), false));
    EXPECT_THAT(ReadSignatureListPasswords(m_index),
                ElementsAre(Pair(L"a\u00e9.pdf", "first"), Pair(L"c.pdf", "third")));
    EXPECT_TRUE(PassesQpdf(m_index));
}

TEST_F(StoreSaving, AChangeThatIsNotCommittedIsUndoneEvenAfterACrash)
{
    StoreSignatures(Profile(), {{kRedInk}});
    StoreProtectedSignature(Profile(), {.ink = kGreenInk, .order = 1}, "open");
    LoadSignatureStore();
    // The snapshot covers both the shared file and the protected one, and it is taken after the
    // load so that only the transaction can change it.
    const Files before = FolderContent();
    const std::wstring currentFile = GetCurrentSignFilePath();

    const Path crashed = m_folder / L"crashed";
    const Path base = m_signatures.parent_path();
    {
        const StoreTransaction transaction;
        ASSERT_TRUE(transaction.IsOpen());
        // Removing both signatures and importing a new one makes the undo cover files that went as
        // well as one that was added.
        ASSERT_TRUE(RemoveStoredSignature(Item(0)) && RemoveStoredSignature(Item(1)));
        Import(kBlueInk);
        create_directories(crashed);
        // Copied while the transaction is open, this is what a crash would leave: the changed
        // store together with the data for undoing it. Copied after the block, it would show the
        // restored state.
        for (const wchar_t* folder : {L"UserSign", L"Undo"})
            copy(base / folder, crashed / folder, std::filesystem::copy_options::recursive);
    }
    // Leaving the block without Commit has to bring back the files and also the remembered path of
    // the current file.
    EXPECT_EQ(FolderContent(), before);
    EXPECT_EQ(GetCurrentSignFilePath(), currentFile);

    // The copy takes the place of the restored store. After the restart no transaction object
    // exists, so the undoing has to work from the copied folders alone.
    remove_all(base);
    rename(crashed, base);
    RestartAndLoad();
    EXPECT_EQ(FolderContent(), before);
    EXPECT_THAT(Inks(), ElementsAre(kRedInk, kGreenInk));

    StoreTransaction transaction;
    // The counterpart: once committed, the removal holds for the next load, even while the
    // transaction object still exists.
    ASSERT_TRUE(RemoveStoredSignature(Item(0)) && transaction.Commit());
    LoadSignatureStore();
    EXPECT_THAT(Inks(), ElementsAre(kGreenInk));
}

} // namespace
