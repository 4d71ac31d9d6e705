/*
 * Checks how the signature list is built from the PDF files in a profile's folder, and what
 * loading does to those files. The tests lay out signature pages or broken files first, then load,
 * directly or through a restart, and compare the inks in list order with the orders given to the
 * pages. Where files must stay untouched, the folder's content is taken before the load and
 * compared afterwards. A signature normally takes two pages, the full one and then its initials,
 * and the expected page numbers follow from that.
 */
#include "store/signature_folder.h"
#include "tests/store/store_test.h"

namespace {

using namespace test;
using testing::ElementsAre;
using StoreLoading = StoreTest;

// Changes the first occurrence only. If `find` is absent, std::string::replace throws
// out_of_range, so a test cannot go on with a record that was never altered.
std::string Replaced(std::string text, const std::string& find, const std::string& replacement)
{
    return text.replace(text.find(find), find.size(), replacement);
}

TEST_F(StoreLoading, PairsOrdersAndPicksTheDefault)
{
    std::vector<StoredPage> pages = PagesOf({
        {.ink = kRedInk, .method = "Import", .isDefault = true, .order = 5},
        {.ink = kGreenInk, .method = "Paste", .hasInitials = false, .order = 2},
    });
    // Page 1 holds the red initials. With its record calling it a full name too, it must still
    // load as the initials of page 0's signature, not as a signature of its own.
    pages[1].record = Replaced(pages[1].record, "Initials", "FullName");
    WriteSignaturePages(m_signatures / L"shared.pdf", pages);
    StoreProtectedSignature(Profile(), {.ink = kBlueInk, .method = "Draw", .order = 9},
                            "s\xC3\xA9same");
    LoadSignatureStore();

    // Orders 2, 5 and 9 give green, red, blue, across two files. Red was written first but lands
    // at index 1, and the default mark has to move there with it.
    ASSERT_THAT(Inks(), ElementsAre(kGreenInk, kRedInk, kBlueInk));
    EXPECT_EQ(List().m_nDefaultSignIndex, 1);
    EXPECT_EQ(GetCurrentSignFilePath(), m_signatures / L"shared.pdf");

    EXPECT_TRUE(Item(0).m_bNoInitials);
    EXPECT_FALSE(Item(0).m_pFullImageObj);
    EXPECT_EQ(Item(0).m_strFullImage, L"");

    EXPECT_EQ(HostSignObjGetPageIndex(Item(1).m_pInitialsSignObj.get()), 1);
    EXPECT_EQ(HostSignObjGetImageWidth(Item(1).m_pFullImageObj.get()),
              2 * HostBitmapGetWidth(HostSignObjGetBitmap(Item(1).m_pFullSignObj.get())));

    EXPECT_EQ(Item(2).m_strPassword, "s\xC3\xA9same");
    EXPECT_EQ(InkOf(HostSignObjGetBitmap(Item(2).m_pInitialsImageObj.get())), kBlueInk);
}

TEST_F(StoreLoading, OrderAndSizeSurviveARestart)
{
    WriteSignaturePages(m_signatures / L"shared.pdf",
                        PagesOf({{.ink = kRedInk, .order = 7}, {.ink = kGreenInk, .order = 4}}));
    LoadSignatureStore();
    HostSignObjSetWidth(Item(1).m_pFullSignObj.get(), 120);

    // A newcomer is numbered by the length of the list, and must come last all the same.
    RestartAndLoad();
    // Order 3 is below the 7 and 4 first written, so blue would lead the list if those numbers
    // still stood after the earlier loads.
    WriteSignaturePages(m_signatures / L"new.pdf", PagesOf({{.ink = kBlueInk, .order = 3}}));
    RestartAndLoad();
    ASSERT_THAT(Inks(), ElementsAre(kGreenInk, kRedInk, kBlueInk));
    // The width was set before both restarts, so it has to survive being stored and the arrival of
    // another file.
    EXPECT_EQ(HostSignObjGetWidth(Item(1).m_pFullSignObj.get()), 120);
}

TEST_F(StoreLoading, MergesUnprotectedFilesAndNamesThePagesWhereTheyNowAre)
{
    const Path first = WriteSignaturePages(m_signatures / L"a.pdf", PagesOf({{kRedInk}}));
    WriteSignaturePages(m_signatures / L"b.pdf", PagesOf({{.ink = kGreenInk, .order = 1}}));
    copy_file(first, m_signatures / L"copy of a.pdf");
    LoadSignatureStore();

    EXPECT_THAT(ListFiles(m_signatures), ElementsAre(L"a.pdf"));
    // The copy carries the same records as a.pdf, yet both reds stay: equal signatures are neither
    // dropped nor paired with each other. Green comes last by its order, although b.pdf sorts
    // before the copy by name.
    EXPECT_THAT(Inks(), ElementsAre(kRedInk, kRedInk, kGreenInk));
    EXPECT_EQ(GetCurrentSignFilePath(), first);
    EXPECT_TRUE(PassesQpdf(first));
}

TEST_F(StoreLoading, LeavesWhatItCannotAccountForAndLoadsTheRest)
{
    StoreSignatures(Profile(), {{kRedInk}});
    std::vector<StoredPage> cutShort = PagesOf({{.ink = kGreenInk, .order = 1}, {kBlueInk}});
    // Pages 0 and 1 are green, 2 and 3 blue. Without the record of page 2, blue has just its
    // initials left, which make no signature, so green alone is expected from this file.
    cutShort[2].record.clear();
    WriteSignaturePages(m_signatures / L"a foreign page.pdf", cutShort);
    WriteSignaturePages(m_signatures / L"initials alone.pdf", {PagesOf({{}}).back()});
    WriteSignaturePages(m_signatures / L"no pages.pdf", {});
    WriteSignaturePages(m_signatures / L"password lost.pdf", PagesOf({{}}), "lost");
    WriteBytes(m_signatures / L"damaged.pdf", "%PDF-1.7\nnothing more");
    WriteBytes(m_index, "not a PDF");
    const Path locked = WriteSignaturePages(m_signatures / L"locked.pdf", PagesOf({{}}));
    // Taken before the lock is set and compared after its scope ends, so locked.pdf is free both
    // times.
    const Files before = FolderContent();
    {
        const FileLock lock(locked);
        RestartAndLoad();
        EXPECT_THAT(Inks(), ElementsAre(kRedInk, kGreenInk));
        EXPECT_EQ(GetCurrentSignFilePath(), m_signatures / L"QXPSshared.pdf");
        // A second load must not tidy away what the first one left alone.
        RestartAndLoad();
    }
    EXPECT_EQ(FolderContent(), before);
}

// A page that lost its record to a failed write, or initials whose key a third page takes up again,
// is passed over; the signatures around it stay in the list. Each alone makes its file one that
// the loader cannot account for: it is kept as it is, no other file is merged into it, and new
// signatures go elsewhere.
TEST_F(StoreLoading, AnOddPageHidesNoOtherSignatureOfItsFile)
{
    enum class Odd { WithoutRecord, ThirdOfItsKey };
    for (const Odd odd : {Odd::WithoutRecord, Odd::ThirdOfItsKey}) {
        SCOPED_TRACE(odd == Odd::WithoutRecord ? "a page without a record"
                                               : "a third page of a key");
        std::filesystem::remove_all(m_signatures);
        std::filesystem::create_directories(m_signatures);
        std::vector<StoredPage> pages =
            PagesOf({{kRedInk}, {.ink = kGreenInk, .order = 1}, {.ink = kBlueInk, .order = 2}});
        StoredPage oddPage = odd == Odd::WithoutRecord ? pages[4] : pages[1];
        if (odd == Odd::WithoutRecord)
            oddPage.record.clear();
        // The odd page goes between green's initials and blue's full page. Blue moves from pages 4
        // and 5 to 5 and 6, hence the initials index 6 below; pairing pages by position alone
        // would join the odd page to blue's full one.
        pages.insert(pages.begin() + 4, oddPage);
        const Path file = WriteSignaturePages(m_signatures / L"QXPSodd.pdf", pages);
        // Named after it, so that a merge would take it as the file to merge into.
        const Path other =
            WriteSignaturePages(m_signatures / L"QXPSother.pdf", PagesOf({{.order = 3}}));
        const Files before = FolderContent();

        // The second round shows that the first load wrote nothing that changes the outcome.
        for (int load = 0; load < 2; ++load) {
            RestartAndLoad();
            EXPECT_THAT(Inks(), ElementsAre(kRedInk, kGreenInk, kBlueInk, kBlueInk)) << load;
            ASSERT_EQ(List().Count(), 4);
            EXPECT_EQ(HostSignObjGetPageIndex(Item(2).m_pInitialsSignObj.get()), 6);
            EXPECT_EQ(GetCurrentSignFilePath(), other);
        }
        EXPECT_EQ(FolderContent(), before);
        EXPECT_TRUE(PassesQpdf(file));
    }
}

TEST_F(StoreLoading, TakesAwayTheFilesThatADeadWriteWasStaging)
{
    const Path file = StoreSignatures(Profile(), {{kRedInk}});
    for (const wchar_t* name : {L"~3658636834.tmp", L"~zhpcyhoudviefrb.tmp"})
        WriteBytes(m_signatures / name, "%PDF-1.7\n");
    // Shares the extension but not the leading tilde, so the extension alone must not condemn a
    // file.
    WriteBytes(m_signatures / L"notes.tmp", "not ours");
    LoadSignatureStore();

    EXPECT_THAT(Inks(), ElementsAre(kRedInk));
    EXPECT_THAT(ListFiles(m_signatures),
                testing::UnorderedElementsAre(file.filename().wstring(), L"notes.tmp"));
}

TEST_F(StoreLoading, DeletesSignaturesThatWereToBeDiscarded)
{
    std::vector<StoredPage> pages = PagesOf({{}});
    for (StoredPage& page : pages)
        page.privateData += " /CloseDel true";
    WriteSignaturePages(m_signatures / L"discarded.pdf", pages);
    // A stale index, so that the 0 expected below proves a reset and not merely an untouched
    // starting value.
    List().m_nDefaultSignIndex = 3;
    LoadSignatureStore();

    EXPECT_EQ(List().Count(), 0);
    EXPECT_EQ(List().m_nDefaultSignIndex, 0);
    EXPECT_THAT(ListFiles(m_signatures), testing::IsEmpty());

    // Pages of a file that were not to be discarded keep it.
    std::vector<StoredPage> partly = PagesOf({{}});
    // Marks the full page but not the initials. One unmarked page is enough to keep the file, and
    // the signature still counts as one.
    partly.front().privateData += " /CloseDel true";
    WriteSignaturePages(m_signatures / L"partly discarded.pdf", partly);
    LoadSignatureStore();
    EXPECT_EQ(List().Count(), 1);
    EXPECT_THAT(ListFiles(m_signatures), ElementsAre(L"partly discarded.pdf"));
}

} // namespace
