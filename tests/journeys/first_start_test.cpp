// The first start of the built plug-in in a new profile, and the start after it.

#include "platform/editor/ribbon/gallery.h"
#include "platform/editor/ribbon/ribbon.h"
#include "platform/sdk/ribbon.h"
#include "tests/support/account_test.h"
#include "tests/support/bitmaps.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/pdf_files.h"
#include "tests/support/window_driver.h"

namespace {

constexpr char kGallery[] = "Velmor_Sign_Sign_Style";
constexpr char kSignatureGroup[] = "Ribbon_Panel_Group_BTSignature";
constexpr char kListPath[] = "/api/parties/getPartySignImage";

class FirstStart : public test::AccountTest {
protected:
    // The pointers lead into the gallery's own items, so the cells are fetched anew for each check
    // instead of being kept while the plug-in may refill the gallery.
    std::vector<const editor::GalleryItem*> Cells(const test::ShownFrame& window) const
    {
        std::vector<const editor::GalleryItem*> cells;
        for (const editor::GalleryItem& item : window.Element(kGallery).gallery->Items()) {
            if (item.group == kSignatureGroup)
                cells.push_back(&item);
        }
        return cells;
    }

    // One signature fills two cells, so a lone create cell, with a count of 1, gives false. The
    // count is tested first, which keeps the look at the first cell within bounds.
    bool ShowsASignature(const test::ShownFrame& window) const
    {
        const auto cells = Cells(window);
        return cells.size() == 2 && cells[0]->data && cells[0]->tip == L"Signature";
    }

    // A preference that was never written reads as 0, so an expected 1 shows that the plug-in
    // stored it.
    int Preference(const wchar_t* key)
    {
        return Profile().preferences.GetInt(L"VelmorSign", key).value_or(0);
    }
};

TEST_F(FirstStart, WelcomesSignsInShowsTheAccountsSignatureAndLoadsItAfterARestart)
{
    const test::Path document = test::WriteTextPdf(m_folder / L"agreement.pdf", {"Agreement"});
    {
        // The inner block closes this frame before the editor is restarted below.
        const test::ShownFrame window;
        StartBuiltPlugin();
        window.Open(document);
        // Nobody is signed in: the gallery offers to create a signature, and the welcome waits
        // for the user to come to the plug-in's category.
        ASSERT_TRUE(test::PumpUntil([&] { return Cells(window).size() == 1; }));
        // The frame is the one window, so no welcome has opened yet.
        EXPECT_TRUE(test::GetVisibleWindows().size() == 1);

        // The first function brings the category to the front and waits for the signature; the
        // second answers the welcome and then the sign-in dialog that its button opens.
        test::DriveDialogs(
            [&] {
                ASSERT_TRUE(window.Frame().GetRibbon().Activate(kRibbonCategoryVelmorSign));
                ASSERT_TRUE(test::PumpUntil([&] { return ShowsASignature(window); }));
            },
            [&] {
                const auto welcome = test::WaitForDialog(L"VelmorSignWelcomeDlg");
                welcome.SaveScreenshot(L"FirstStart-welcome");
                welcome.Click(L"SignInButton");
                test::WaitForDialog(L"SignInDlg").Click(L"signInButton");
            });
        EXPECT_EQ(Preference(L"IfUsedVelmorSign"), 1);
        EXPECT_EQ(Preference(L"IfHadShowRibbonTooltip"), 1);
        // The account held none, so it has the typed name now.
        EXPECT_FALSE(m_sandbox.DefaultImage(test::kAlexEmail, "signature").empty());
        const auto cells = Cells(window);
        EXPECT_TRUE(test::HasBadge(cells[1]->picture));
        EXPECT_TRUE(window.IsEnabled(kGallery));
        window.SaveScreenshot(L"FirstStart-gallery");
    }

    // Counted before the restart, as the sandbox keeps counting across it. An equal count at the
    // end means that the second start showed the signature without asking the service for the list
    // again.
    const size_t lists = m_sandbox.Requests(kListPath).size();
    RestartEditor();
    const test::ShownFrame window;
    StartBuiltPlugin();
    window.Open(document);
    ASSERT_TRUE(window.Frame().GetRibbon().Activate(kRibbonCategoryVelmorSign));
    test::PumpMessages();
    // Checked after a single pump, not waited for as in the first start.
    ASSERT_TRUE(ShowsASignature(window));
    EXPECT_TRUE(test::HasBadge(Cells(window)[1]->picture));
    EXPECT_EQ(m_sandbox.Requests(kListPath).size(), lists);
    EXPECT_EQ(test::GetVisibleWindows().size(), 1u);
    window.SaveScreenshot(L"FirstStart-restart");
}

TEST_F(FirstStart, TheStartDoesNotWaitForTheService)
{
    SignIn();
    CacheCompany(test::kAlexEmail, "1001");
    // Held before the plug-in starts, so that its first request for the list stays unanswered. A
    // held request still counts as received, which the wait below relies on.
    m_sandbox.Hold(kListPath);
    const test::ShownFrame window;
    const auto begin = std::chrono::steady_clock::now();
    StartBuiltPlugin();
    ASSERT_TRUE(test::PumpUntil([&] { return m_sandbox.Requests(kListPath).size() == 1; }));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10));
    // The request is out but has no answer, so there is just the create cell. The signature may
    // appear only after the release.
    EXPECT_EQ(Cells(window).size(), 1u);
    m_sandbox.Release();
    EXPECT_TRUE(test::PumpUntil([&] { return ShowsASignature(window); }));
}

} // namespace
