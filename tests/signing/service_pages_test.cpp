// The addresses of the service's pages, and their failures.

#include "plugin/app/app.h"
#include "plugin/app/sync_control.h"
#include "plugin/base/wait.h"
#include "plugin/entry/exports.h"
#include "signing/save_service_pages.h"
#include "tests/support/account_test.h"
#include "tests/support/message_boxes.h"
#include "tests/support/pdf_files.h"

namespace {

using testing::EndsWith;
using testing::HasSubstr;

class ServicePages : public test::SignedInTest {
protected:
    ServicePages()
    {
        // Set before the plug-in starts, so that the start already finds it. The wait below then
        // keeps the start's own threads from running on into a test's checks.
        Profile().preferences.SetInt(L"VelmorSign", L"IfUsedVelmorSign", 1);
        StartLinkedPlugin(PlugInMain);
        // The work of the start is done, as before a click on a command.
        EXPECT_TRUE(test::PumpUntil([] {
            return !IsSignatureSyncRunning() && !IsThreadRunning(theApp.m_pCompanyThread.get());
        }));
    }

    test::MessageBoxRecorder m_messages;
};

TEST_F(ServicePages, CarryAFreshTokenAndTheLanguage)
{
    std::wstring url;
    ASSERT_TRUE(GetVelmorSignAgreementURL(&url));
    // The token's value is left open: only the text before it and the language after it are
    // compared.
    EXPECT_THAT(url, HasSubstr(L"/documentsList?accessToken="));
    EXPECT_THAT(url, EndsWith(L"&lang=en-US"));

    const test::Path file = test::WriteTextPdf(m_folder / L"request.pdf", {"One"});
    std::wstring session;
    ASSERT_TRUE(GetRequestSignURL(file.wstring(), &session));
    EXPECT_THAT(session, HasSubstr(L"/sending?session="));
    EXPECT_THAT(session, EndsWith(L"&lang=en-US"));
    EXPECT_THAT(m_messages.TakeTexts(), testing::IsEmpty());
}

TEST_F(ServicePages, AFailedRequestIsToldAndLeavesTheAddress)
{
    const test::Path file = test::WriteTextPdf(m_folder / L"request.pdf", {"One"});
    std::wstring session;
    // The same call with the same file succeeds first, so the failures below can come from the
    // scripted fault alone.
    ASSERT_TRUE(GetRequestSignURL(file.wstring(), &session)) << "it works without a fault";
    for (const char* kind : {"500", "empty", "drop"}) {
        m_sandbox.Fail("/api/folders/createfolder", kind);
        // A value of the test's own would show both a failed call that clears the address and one
        // that writes over it.
        session = L"before";
        EXPECT_FALSE(GetRequestSignURL(file.wstring(), &session)) << kind;
        EXPECT_EQ(session, L"before");
        // Taking the texts also empties the recorder, so each kind of fault is held to exactly one
        // message.
        const std::vector<std::wstring> texts = m_messages.TakeTexts();
        ASSERT_EQ(texts.size(), 1u) << kind;
        EXPECT_FALSE(texts[0].empty());
    }
}

} // namespace
