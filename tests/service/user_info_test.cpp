// Who is signed in, in which region, and what the cloud hands out for that user.

#include "tests/service/user_info_test.h"

#include "platform/editor/extensions/login/cloud_account.h"
#include "plugin/app/app.h"
#include "service/collect_sensor.h"
#include "tests/support/dialog_driver.h"

#include <sstream>

using namespace testing;

// Each DriveDialogs call takes the code that opens the dialog and a second function that operates
// it while the first is blocked.
TEST_F(UserInfoTest, TheSignInDialogCanBeCancelledFailAndSucceed)
{
    test::DriveDialogs([&] { EXPECT_EQ(m_account.DoLoginAndGetJwtData(), L""); },
                       [] { test::WaitForDialog(L"SignInDlg").Click(L"cancelButton"); });
    EXPECT_FALSE(m_account.IsUserSignedIn());
    EXPECT_THAT(ReadLog(), HasSubstr(L"NotAutoSignIn m_pCloudLogin->GetUserEmailToken Empty"));

    // The fault hits one request, so the first click fails and the second, with the same choice,
    // succeeds.
    m_sandbox.Fail("/cloud/signin", "empty");
    test::DriveDialogs([&] { EXPECT_NE(m_account.DoLoginAndGetJwtData(), L""); },
                       [&] {
                           const auto dialog = test::WaitForDialog(L"SignInDlg");
                           EXPECT_EQ(dialog.Text(L"accountBox"), L"alex.morgan@example.com");
                           dialog.Choose(L"accountBox", L"sam.rivera@example.com");
                           dialog.Click(L"signInButton");
                           // The refusal arrives after the click has returned, so the test waits
                           // for the label before it checks that nobody is signed in and that the
                           // dialog is still usable.
                           test::WaitUntil([&] { return dialog.IsVisible(L"errorLabel"); });
                           EXPECT_FALSE(m_account.IsUserSignedIn());
                           dialog.ExpectTidy();
                           dialog.SaveScreenshot(L"sign-in");
                           dialog.Click(L"signInButton");
                           dialog.WaitUntilClosed();
                       });
    EXPECT_EQ(m_account.GetCurUserEmail(), L"sam.rivera@example.com");
    EXPECT_TRUE(m_account.EnsureSignedIn());
}

// The JWT is not expected to survive the restart; the stored token must be good enough to fetch
// one.
TEST_F(UserInfoTest, ASignInOutlastsARestartAndItsTokenIsNotStoredInTheClear)
{
    SignIn();
    const std::string token = editor::ToUtf8(m_account.GetCurUserToken());
    const std::string stored = test::ReadBytes(Profile().folder / L"preferences.ini");
    // Hexadecimal is checked as well, since it would be just as readable as the plain token.
    EXPECT_THAT(stored, Not(AnyOf(HasSubstr(token), HasSubstr(editor::ToHex(token)))));

    RestartEditor();
    StartLinkedPlugin(PlugInMain);
    EXPECT_NE(m_account.GetJwtData(), L"");

    SignOut();
    EXPECT_FALSE(m_account.IsUserSignedIn());
    // The account still remembers the user who left, and so reports a change until it catches up.
    EXPECT_TRUE(m_account.CheckIfChangedUser());
    // The cloud's address does not depend on a user and must remain after the sign-out.
    EXPECT_EQ(m_account.GetCloudDomain(), Origin());
    EXPECT_EQ(m_sandbox.Requests("/cloud/signout").at(0).status, 200);
}

TEST_F(UserInfoTest, WithoutALoginTableNobodyIsSignedInAndNothingIsShown)
{
    SignIn();
    // The option takes effect with the restart below. Signing in first shows that a stored sign-in
    // is of no use without the login plug-in.
    m_options.disabledPlugins = {kLoginPluginName};
    RestartEditor();
    StartLinkedPlugin(PlugInMain);

    EXPECT_FALSE(m_account.IsUserSignedIn());
    EXPECT_FALSE(m_account.EnsureSignedIn());
    EXPECT_EQ(m_account.DoLoginAndGetJwtData(), L"");
    // Addresses of web services come through the same plug-in, so they are empty too instead of
    // falling back to a default.
    EXPECT_EQ(m_account.GetWebServiceURL("vcp_signature"), L"");
    EXPECT_FALSE(m_account.IsBearerTokenSupported());
}

TEST_F(UserInfoTest, TheProfileGivesADisplayNameAndInitials)
{
    // Nobody is signed in yet, which gives no profile at all rather than one with empty fields.
    EXPECT_FALSE(m_account.GetCurUserProfile());

    // The names are joined without a space. With neither name, the part of the address before the
    // @ stands in for the display name, but the initials stay empty. U+20BB7 takes two wide
    // characters on Windows, so taking just the first unit would cut it in half.
    const struct {
        const char *first, *last;
        const wchar_t *name, *initials;
    } cases[] = {
        {"Ada", "Byron", L"AdaByron", L"AB"},
        {"A", "", L"A", L"A"},
        {"", "", L"pat", L""},
        {"\U00020BB7x", "Y", L"\U00020BB7xY", L"\U00020BB7Y"},
    };
    for (const auto& [first, last, name, initials] : cases) {
        m_sandbox.SetAccount({"pat@example.com", first, last});
        SignIn("pat@example.com");
        // The second field is checked for being filled but not for its value.
        EXPECT_THAT(m_account.GetCurUserProfile(),
                    Optional(FieldsAre(L"pat@example.com", Not(IsEmpty()), name, initials)));
    }
}

// The region that the cloud names is one value of the look-up's query, whatever it holds.
TEST_F(UserInfoTest, TheRegionCannotChangeTheLookUpOfTheDomain)
{
    // Unescaped, the "&" would add a second region and the "#" would cut off the rest. The parsed
    // query must hold a single pair with the whole text.
    constexpr char kOddRegion[] = "eu&region=us#x";
    m_sandbox.SetAccount({.email = "pat@example.com", .region = kOddRegion});
    SignIn("pat@example.com");
    std::wstring domain;
    (void)m_account.GetVelmorSignDomain(domain);
    // The assertion guards the call of back() below, which needs at least one request.
    ASSERT_FALSE(m_sandbox.Requests("/getURL").empty());
    EXPECT_EQ(m_sandbox.Requests("/getURL").back().query,
              (std::map<std::string, std::string>{{"region", kOddRegion}}));
}

TEST_F(UserInfoTest, TheServiceDomainIsTheLookUpsAnswerOrElseTheRegionsEndpoint)
{
    Profile().preferences.Set(L"VelmorSign\\Settings", L"EndpointNA1", L"https://na.invalid");
    Profile().preferences.Set(L"VelmorSign\\Settings", L"EndpointEU1", L"https://eu.invalid");
    std::wstring domain;
    // With nobody signed in there is no region to look up: the call reports false, yet still fills
    // in the NA1 endpoint as a default.
    EXPECT_FALSE(m_account.GetVelmorSignDomain(domain));
    EXPECT_EQ(domain, L"https://na.invalid");

    SignIn(test::kSamEmail);
    // Sam's region is "eu", so the look-up is asked for it, and its answer wins over the
    // configured EU1 endpoint.
    EXPECT_TRUE(m_account.GetVelmorSignDomain(domain));
    EXPECT_EQ(domain, Origin());
    EXPECT_EQ(m_sandbox.Requests("/getURL").at(0).target, "/getURL?region=eu");

    for (const char* fault : {"500", "garbage", "types", "empty", "drop"}) {
        m_sandbox.Fail("/getURL", fault);
        // A failed look-up still counts as success, because the region is known and its endpoint
        // can be used.
        EXPECT_TRUE(m_account.GetVelmorSignDomain(domain)) << fault;
        EXPECT_EQ(domain, L"https://eu.invalid") << fault;
    }

    // The test look-up is the one over plain HTTP.
    Profile().preferences.SetInt(L"VelmorSign", L"IfDevelopEnv", 2);
    EXPECT_TRUE(m_account.GetVelmorSignDomain(domain));
    EXPECT_EQ(m_sandbox.Requests("/getURL").back().scheme, "http");

    // Without an address for the look-up the result is false, but the domain is the same EU
    // endpoint. A caller can therefore not tell from the domain alone which case it met.
    Profile().preferences.Set(L"VelmorSign\\Settings", L"TestRegionLookup", L"");
    EXPECT_FALSE(m_account.GetVelmorSignDomain(domain));
    EXPECT_EQ(domain, L"https://eu.invalid");

    // A domain set by hand goes before both the look-up and the endpoints, and works although the
    // look-up is still switched off.
    Profile().preferences.Set(L"VelmorSign", L"Domain", L"https://chosen.invalid");
    EXPECT_TRUE(m_account.GetVelmorSignDomain(domain));
    EXPECT_EQ(domain, L"https://chosen.invalid");
}

TEST_F(UserInfoTest, ATenantsDomainIsResolvedByTheCloudLibraryAndServesItsWebServices)
{
    const std::wstring plain = editor::FromUtf8(m_sandbox.PlainOrigin());
    // The short name "acme" has no entry yet, so the tenant's domain is empty and the web services
    // stay at the default origin.
    Profile().preferences.Set(L"TPDFServer", L"EnterpriseTenantDomain", L"acme");
    EXPECT_EQ(m_account.GetEnterpriseTenantDomain(), L"");
    EXPECT_EQ(m_account.GetWebServiceURL("vcp_users_jwt"), Origin() + L"/cloud/jwt");

    // The entry maps the name to a different origin, the plain HTTP one, so the result shows which
    // of the two was used.
    Profile().preferences.Set(L"TPDFServer\\Tenants", L"acme", plain);
    EXPECT_EQ(m_account.GetWebServiceURL("vcp_users_jwt"), plain + L"/cloud/jwt");
    EXPECT_EQ(m_account.GetWebServiceURL("no_such_service"), L"");

    // A value that is already a full address is taken as it stands, without an entry under
    // Tenants.
    Profile().preferences.Set(L"TPDFServer", L"EnterpriseTenantDomain", L"https://as.invalid");
    EXPECT_EQ(m_account.GetEnterpriseTenantDomain(), L"https://as.invalid");
}

TEST_F(UserInfoTest, TicketsAndUploadsReachTheCloudWithTheUsersToken)
{
    EXPECT_EQ(m_account.GetCurUserTicket(L""), L"");
    SignIn();
    // The sign-in has produced one secret so far. The ticket obtained next must be among the
    // sandbox's secrets, which proves that it came from the cloud and was not made up locally.
    EXPECT_THAT(m_sandbox.Secrets(), SizeIs(1));
    const std::string ticket = editor::ToUtf8(m_account.GetCurUserTicket(L""));
    EXPECT_THAT(m_sandbox.Secrets(), Contains(ticket));
    EXPECT_EQ(m_sandbox.Requests("/cloud/ticket").at(0).body["returnUrl"],
              m_sandbox.Origin() + "/");

    // The result text must be filled on failure as well as on success, so that the caller has
    // something to go by in both cases.
    const auto upload = [&](const std::wstring& token) {
        std::wstring result;
        const bool uploaded =
            theApp.m_pCloudLogin->UploadCloudData(Origin(), token, L"image/png",
                                                  L"iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAA"
                                                  L"ADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU"
                                                  L"5ErkJggg==",
                                                  result);
        EXPECT_NE(result, L"");
        return uploaded;
    };
    // The refused upload must leave nothing behind: after both attempts there is one image, not
    // two.
    EXPECT_FALSE(upload(L"stale"));
    EXPECT_TRUE(upload(m_account.GetCurUserToken()));
    EXPECT_THAT(m_sandbox.CloudImages(test::kAlexEmail), SizeIs(1));
}

TEST_F(UserInfoTest, UsageEventsNameTheHostAndOnlyAHashOfTheUser)
{
    // This event is sent before the sign-in on purpose. Its user is empty, which allows an exact
    // comparison of the whole line below.
    CollectSensor::CollectUseSign();
    SignIn();
    CollectSensor::CollectAddESignBranding();
    CollectSensor::CollectApplyAllESign();

    std::vector<Json::Value> events;
    std::istringstream lines(test::ReadBytes(Profile().folder / L"usage.jsonl"));
    // The events are stored one JSON object to a line in the order of the calls, so the index
    // matches the call.
    for (std::string line; std::getline(lines, line);)
        events.push_back(editor::ParseJsonObject(line));
    ASSERT_THAT(events, SizeIs(3));
    // The properties are JSON text inside a JSON string, which is why their quotes are escaped and
    // their own closing newline appears as \n within the value.
    EXPECT_EQ(editor::WriteJsonLine(events[0]),
              R"({"kind":"event","name":"VelmorSign_UseVelmorSign","properties":")"
              R"({\"appName\":\"Velmor Editor\",\"appType\":\"Editor\",)"
              R"(\"appVersion\":\"2026.2.0.0\"}\n","sender":"Velmor Sign",)"
              R"("senderVersion":"2.0","session":"","user":""})"
              "\n");
    EXPECT_EQ(events[1]["name"], "VelmorSign_AddEsignBranding");
    // The user appears as 32 hexadecimal digits instead of an address.
    EXPECT_THAT(events[1]["user"].asString(),
                AllOf(SizeIs(32), Each(AnyOfArray("0123456789abcdef"))));
    // The same user must give the same hash each time, or the events of one person could not be
    // counted together.
    EXPECT_EQ(events[1]["user"], events[2]["user"]);
    EXPECT_THAT(ReadLog(), HasSubstr(L"CollectSensor::CollectApplyAllESign End"));
}
