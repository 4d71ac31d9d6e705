// The fixture of the REST client's tests: the plug-in runs with its log on, against a sandbox over
// HTTPS, and Alex is signed in and acts for company 1001.

#pragma once

#include "plugin/app/app.h"
#include "plugin/base/messages.h"
#include "plugin/base/wait.h"
#include "plugin/entry/exports.h"
#include "service/esign_api.h"
#include "service/user_info.h"
#include "tests/support/account_test.h"
#include "tests/support/encodings.h"

namespace test {

inline constexpr char kTokenPath[] = "/api/v1/oauth2/access_token";
inline constexpr char kEnvelopePath[] = "/api/folders/createEnvelope";
inline constexpr char kImagePath[] = "/api/parties/getPartySignImage";
inline constexpr char kDigestPath[] = "/api/folders/getPKCS7";
inline constexpr char kHistoryPath[] = "/api/folders/updateEnvelopeHistory";
inline constexpr char kUploadPath[] = "/api/folders/uploadExecutedDocument";
inline constexpr char kFolderPath[] = "/api/folders/createfolder";
inline constexpr char kStorePath[] = "/api/parties/saveDefaultSignature";
inline constexpr char kDeletePath[] = "/api/parties/deleteDefaultSignImage";
inline constexpr char kCompaniesPath[] = "/api/v1/accounts/usercompanydetail";
inline constexpr char kPlanPath[] = "/api/v1/accounts/subscriptiondetails";

// One black pixel.
inline constexpr wchar_t kPngBase64[] =
    L"iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNgAAAAAgABSK+kcQAAAABJRU5ErkJggg==";
inline constexpr char kSmallPdf[] = "%PDF-1.7\n%%EOF\n";

class ESignTest : public SignedInTest {
protected:
    ESignTest()
    {
        EnableLog();
        StartLinkedPlugin(PlugInMain);
        // The start-up's count of the companies must not mix its requests with the test's.
        EXPECT_TRUE(
            test::PumpUntil([] { return !IsThreadRunning(theApp.m_pCompanyThread.get()); }));
        EXPECT_NE(m_account.GetJwtData(), L"");
    }

    size_t CountOf(const std::string& path) const { return m_sandbox.Requests(path).size(); }

    // An envelope that is ready for its upload.
    EnvelopeInfo SignedEnvelope()
    {
        EnvelopeInfo envelope;
        EXPECT_TRUE(m_api.CreateEnvelopeforDocBasedSigning(L"a.pdf", envelope));
        EXPECT_TRUE(m_api.UpdateEnvenlopHistory(m_place, envelope.envelopeId,
                                                EnvelopeChangeType::Signed, L"today"));
        return envelope;
    }

    bool Upload(const Path& file, const EnvelopeInfo& envelope)
    {
        return m_api.UploadSignedDoc(file, envelope.envelopeId, envelope.documentId, kPngBase64,
                                     m_place);
    }

    CUserInfo& m_account = *CUserInfo::GetInstance();
    ESignNimbraAPI& m_api = *ESignNimbraAPI::GetInstance();
    const UserLocationInfo m_place{.ip = L"192.0.2.1", .country = L"NL"};
    const Path m_document = WriteBytes(m_folder / L"Contract \u00e9.pdf", kSmallPdf);
};

} // namespace test
