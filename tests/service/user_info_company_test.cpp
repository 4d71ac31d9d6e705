// The user's companies: which are listed, which is chosen, and what the cache keeps.

#include "plugin/app/app_messages.h"
#include "plugin/base/dpi.h"
#include "tests/service/user_info_test.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_boxes.h"

using namespace testing;

namespace {

constexpr char kUserPath[] = "/cloud/user";

// Signing in is left to each test, because the tests differ in the user, the tenant and what the
// cache holds beforehand.
class CompanyTest : public UserInfoTest {
protected:
    // Empty when it fails.
    std::wstring Resolve(const std::wstring& currentId)
    {
        // A look-up that succeeds but names no company gives the same empty result as a failed
        // one, so tests that care about the difference call ResolveCompanyId themselves.
        std::wstring id;
        return m_account.ResolveCompanyId(id, currentId, false) ? id : L"";
    }

    // Clicks the row of the chooser, then the button.
    static std::function<void()> Choose(int row, const wchar_t* button)
    {
        // The copy is needed because the function runs after Choose has returned. The button's
        // name is copied as a pointer, so it must be a literal or live as long.
        return [=] {
            const auto dialog = test::WaitForDialog(L"ChooseUserDlg");
            const auto label = dialog.Find(L"AccountLabel").GetWindowRect();
            const auto list = dialog.Find(L"").ScreenToClient(label);
            // Rows count from zero and are 70 units high, and the click lands 40 units into the
            // row: row 1 gives 110 below the top of the list and row 2 gives 180, before scaling
            // to the display.
            dialog.ClickAt(L"", {list.Center().x, list.top + ScaleForDpi(70 * row + 40)});
            dialog.Click(button);
        };
    }

    test::MessageBoxRecorder m_boxes;
};

TEST_F(CompanyTest, TheOnlyCompanyIsTakenAndThenComesFromTheCache)
{
    // A message-only window is enough to receive the post, and lets the test read the queue
    // without showing anything.
    const HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, {}, {}, {});
    SetAppMessageWindow(window);
    SignIn();
    for (int call = 0; call < 2; ++call) {
        std::wstring id;
        EXPECT_TRUE(m_account.GetCompanyId(id, true));
        EXPECT_EQ(id, L"1001");

        MSG message;
        const bool posted = PeekMessageW(&message, window, kMsgUpdateSwitchAccounts,
                                         kMsgUpdateSwitchAccounts, PM_REMOVE);
        // The first call posts the news; the second is answered from the cache and must stay
        // silent.
        ASSERT_EQ(posted, call == 0);
        if (posted) {
            const std::optional<AppPost> post = TakeAppPost(message.message, message.lParam);
            ASSERT_TRUE(post);
            // The number travels as a heap allocation that the receiver owns, so the unique_ptr
            // both reads and frees it.
            EXPECT_EQ(*std::unique_ptr<int>(reinterpret_cast<int*>(post->lParam)), 1);
        }
    }
    EXPECT_EQ(CountRequests(kUserPath), 1u);
    DestroyWindow(window);
}

TEST_F(CompanyTest, AmongSeveralTheUserChoosesAndABackgroundFetchKeepsThatChoice)
{
    SignIn(test::kSamEmail);
    std::wstring id;
    test::DriveDialogs([&] { EXPECT_TRUE(m_account.GetCompanyId(id, true)); },
                       Choose(1, L"okButton"));
    // Sam's companies are 2001, 2002 and 2003 in that order, so row 1 is 2002.
    EXPECT_EQ(id, L"2002");
    EXPECT_EQ(m_account.GetCachedCompanyCount(), 3);
    EXPECT_EQ(Resolve(L"2002"), L"2002");

    // Row 2 is selected before the cancel, which shows that a selection alone changes nothing.
    test::DriveDialogs([&] { id = m_account.ChooseCompany(); }, Choose(2, L"cancelButton"));
    EXPECT_EQ(id, L"2002");
    test::DriveDialogs([&] { m_account.ChooseCompany(); }, Choose(2, L"okButton"));
    EXPECT_EQ(m_account.GetCachedCompanyId(), L"2003");
    // An id that is no longer in the list gives way to the first company instead of opening the
    // chooser.
    EXPECT_EQ(Resolve(L"left-meanwhile"), L"2001");

    // Sam's list and choice are not Alex's.
    SignIn(test::kAlexEmail);
    // Nothing has been fetched for Alex yet, so there is no list to choose from, and Sam's must
    // not be offered in its place.
    EXPECT_EQ(m_account.ChooseCompany(), L"");
    EXPECT_TRUE(m_account.GetCompanyId(id, false));
    EXPECT_EQ(id, L"1001");
}

TEST_F(CompanyTest, ATenantHasItsEnterprisesCompaniesAndOthersOnlyTheirOwn)
{
    // Companies 31 and 32 belong to acme, 41 to other and 51 to no tenant. So acme gets 31 as its
    // first and a count of 2, while a user without a tenant gets 51 alone.
    test::SandboxAccount account{
        .email = "pat@example.com",
        .companies = {
            {"31", "A", "acme"}, {"32", "B", "acme"}, {"41", "C", "other", true}, {"51"}}};
    const struct {
        const char* tenant;
        const wchar_t* first;
        int count;
    } cases[] = {{"", L"51", 1}, {"acme", L"31", 2}, {"other", L"41", 1}, {"gone", L"", 0}};

    for (const auto& [tenant, first, count] : cases) {
        account.tenantId = tenant;
        m_sandbox.SetAccount(account);
        SignIn(account.email);
        // The same address signs in each time, so it is the change of tenant that has to make the
        // cache stale from the second case on.
        EXPECT_TRUE(m_account.IsCompanyCacheStale()) << tenant;
        std::wstring id;
        // A tenant without companies is a valid answer: for "gone" the call succeeds with an empty
        // id and a count of 0.
        EXPECT_TRUE(m_account.GetCompanyId(id, false));
        EXPECT_EQ(id, first);
        EXPECT_EQ(m_account.GetCachedCompanyCount(), count);
        EXPECT_EQ(m_account.IsEnterpriseUser(), *tenant != 0);
    }
    EXPECT_EQ(m_account.GetEnterpriseIdQuery(), L"&enterpriseId=gone");
}

TEST_F(CompanyTest, ACompanyCarriedIntoAnotherTenantIsResolvedAgain)
{
    SignIn();
    m_account.SaveCompanyCache(L"1001", 1);
    Profile().preferences.Set(L"TPDFServer", L"EnterpriseTenantID", L"acme");
    // The first save after the change of tenant still leaves the cache stale, so the carried
    // company gets looked up again. The second save settles it for the new tenant.
    m_account.SaveCompanyCache(L"1001", 1);
    EXPECT_TRUE(m_account.IsCompanyCacheStale());
    m_account.SaveCompanyCache(L"1001", 1);
    EXPECT_FALSE(m_account.IsCompanyCacheStale());
}

TEST_F(CompanyTest, AFailedFetchKeepsTheCacheAndTellsItsReasonOnlyToAUserWhoAsked)
{
    SignIn();
    CacheCompany(test::kAlexEmail, "1001");
    for (const char* fault : {"500", "garbage", "types", "drop"}) {
        m_sandbox.Fail(kUserPath, fault);
        EXPECT_EQ(Resolve(L"1001"), L"") << fault;
    }
    // Well-formed JSON with a number where an enterprise object belongs must fail like any other
    // bad reply.
    m_sandbox.Reply(kUserPath, 200, R"({"ret":0,"data":{"enterpriseList":{"enterprise":[7]}}})");
    EXPECT_EQ(Resolve(L"1001"), L"");

    // The reply is scripted twice, once for each of the next two calls.
    m_sandbox.Reply(kUserPath, 200, R"({"ret":1,"message":"Suspended"})", 2);
    EXPECT_EQ(Resolve(L"1001"), L"");
    EXPECT_THAT(m_boxes.TakeTexts(), IsEmpty());
    // Without a current id the look-up counts as the user's own request, so the service's message
    // is shown; with one, as above, it stays silent.
    EXPECT_EQ(Resolve(L""), L"");
    EXPECT_THAT(m_boxes.TakeTexts(), ElementsAre(L"Suspended"));
    EXPECT_EQ(m_account.GetCachedCompanyId(), L"1001");
}

TEST_F(CompanyTest, AListOfEnterprisesThatIsNoArrayNamesNone)
{
    SignIn();
    Profile().preferences.Set(L"TPDFServer", L"EnterpriseTenantID", L"acme");
    const struct {
        const char* lists;
        const wchar_t* id;
    } cases[] = {
        {R"("enterprise":{},"invitedByEnts":[{"id":"acme","companyId":["91"]}])", L"91"},
        {R"("enterprise":[{"id":"other","companyId":["81"]}],"invitedByEnts":"none")", L"kept"},
    };
    // In the first case the object is skipped and the invitation still yields 91. In the second,
    // the one enterprise is another tenant's and the invitations are a string, so nothing matches
    // and the caller's id is left untouched.
    for (const auto& [lists, expected] : cases) {
        m_sandbox.Reply(kUserPath, 200,
                        std::string(R"({"ret":0,"data":{"enterpriseList":{)") + lists + "}}}");
        std::wstring id = L"kept";
        EXPECT_TRUE(m_account.ResolveCompanyId(id, L"", false)) << lists;
        EXPECT_EQ(id, expected);
    }
}

TEST_F(CompanyTest, AnAddressFromTheCloudIsNoFormat)
{
    SignIn();
    const std::string cloud = m_sandbox.Origin() + "/cloud";
    // The path holds "%20s", "%2Bn" and "%s", which a printf-style call would take for
    // conversions. The address has to reach the server unchanged.
    m_sandbox.Reply("/cloud/services", 200,
                    R"({"ret":0,"data":{"bearer":true,"services":{"vcp_users_jwt":")" + cloud +
                        R"(/jwt","vcp_get_users_by_jwt":")" + cloud + R"(/a%20s%2Bn%s"}}})");
    // The result does not matter here, just the target of the last request.
    Resolve(L"1001");
    EXPECT_EQ(m_sandbox.Requests().back().target,
              "/cloud/a%20s%2Bn%s?JWT=" + editor::ToUtf8(m_account.GetJwt()));
}

} // namespace
