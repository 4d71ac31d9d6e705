// The client of the e-signature service's REST interface; docs/service-protocol.md describes the
// other end. Every call blocks its thread until the reply has ended. [any thread]
//
// A failed call usually leaves its reason in the error text, but some leave none, some keep an
// earlier one, and success does not empty it. So begin a step with ClearErrorMessage, and show
// GetErrorMessageOrUnknown when it fails.

#pragma once

#include "plugin/base/signature_appearance.h"
#include "service/esign_types.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

enum class RestOutcome;
struct HttpReply;
struct RestCall;
struct RestRequest;
struct UserAccountEntry;

class ESignNimbraAPI {
public:
    static ESignNimbraAPI* GetInstance();

    std::wstring GetErrorMessage() const;
    // Never empty.
    std::wstring GetErrorMessageOrUnknown() const;
    void ClearErrorMessage();

    // Scheme and host of the service, looked up on first use; empty when that fails.
    std::wstring GetDomain();
    // Empty, with an error text, when there is no domain.
    std::wstring GetRequestURL(ApiEndpoint kind);
    static std::wstring GetAppId();

    // The token of the user and the company that are current now; empty on failure.
    std::wstring GetESignNimbraAccessToken(bool forceRefresh);
    // For the account, when it is reset: both are looked up again at the next call.
    void ClearTokenAndDomain();

    // Envelopes and signing.

    // A refusal empties `envelope`. Success may leave its identifiers empty too.
    bool CreateEnvelopeforDocBasedSigning(const std::wstring& fileName, EnvelopeInfo& envelope);
    // Appends the final form of the Base64 image.
    bool GenerateFinalSignatures(const std::wstring& image, bool initials,
                                 std::vector<FinalSignatureInfo>& infos);
    // Gives the bytes of a detached PKCS#7, never none.
    bool SignDigest(const std::wstring& digestBase64, std::string& pkcs7);
    // The date goes with EnvelopeChangeType::Signed only.
    bool UpdateEnvenlopHistory(const UserLocationInfo& location, const std::wstring& envelopeId,
                               EnvelopeChangeType type, const std::wstring& changeDate);
    bool UploadSignedDoc(const std::wstring& path, const std::wstring& envelopeId,
                         const std::wstring& documentId, const std::wstring& signatureSource,
                         const UserLocationInfo& location);
    // Uploads the document and gives the address of its sending session, never an empty one.
    bool GetRequestSignURL(const std::wstring& path, std::wstring& url);

    // The account's default signature and initials.

    // Appends the stored part. That none is stored is no failure: the initials then get a drawn
    // placeholder without a picture, and the signature nothing.
    bool ListSignature(std::vector<SignatureAppearance>& list, bool initials);
    bool CreateSignature(const SignatureAppearance& part);
    // Succeeds also when there was nothing to delete.
    bool DeleteSignature(bool initials);

    // Look-ups.

    // Success leaves neither the address nor the country empty.
    bool GetUserLocationInfo(UserLocationInfo& info);
    // The name of the company's plan; empty on failure.
    std::wstring GetSubNameByCompanyId(const std::wstring& companyId);
    // Appends the user's companies that `known` does not name.
    bool ListUserESignInfo(const std::wstring& email, const std::vector<UserAccountEntry>& known,
                           std::vector<UserAccountEntry>& out);
    // An address for the browser, which carries the token; empty on failure.
    std::wstring GetLandingPageURL(LandingPage page);

private:
    ESignNimbraAPI() = default;

    void SetError(const std::wstring& text);
    bool SetErrorIfEmpty(const std::wstring& text);
    std::wstring KnownOrLookedUpDomain() const;
    // The same, with an error text when there is none.
    std::wstring RequireDomain();

    // When the service refuses the JWT, these reset the account and set `jwtRefused`.
    std::wstring ObtainAccessToken(bool forceRefresh, bool& jwtRefused);
    std::wstring ExchangeJwt(const std::wstring& jwt, const std::wstring& companyId,
                             bool& jwtRefused);
    // Gives only a reply of status 200.
    std::optional<HttpReply> RequestToken(const std::wstring& jwt, const std::wstring& companyId);
    void ForgetAccessToken();
    // For the log: a reply may quote the request that it answers.
    std::wstring WithoutSecrets(std::wstring text) const;

    RestOutcome Call(const RestCall& call, const RestRequest& request);
    // Gives an outcome only when there is no reply.
    std::optional<RestOutcome> Send(const RestCall& call, const RestRequest& request,
                                    HttpReply& reply);
    RestOutcome Judge(const RestCall& call, const RestRequest& request, const HttpReply& reply);
    void NoteBadStatus(const RestCall& call, const HttpReply& reply);
    void NoteRefusal(const RestCall& call, const HttpReply& reply, const std::wstring& reason);
    void ExplainFailure(const wchar_t* name, const HttpReply& reply);
    void LogError(const wchar_t* name, const std::wstring& text) const;
    bool FailForUnreadableDocument(const RestCall& call, const std::wstring& path);

    // Guards the texts below, and is never held across a request or a call to the account.
    mutable std::mutex m_lock;
    std::wstring m_strError;
    std::wstring m_strAccessToken;
    std::wstring m_strTokenOwner; // the user and the company that the token stands for
    std::wstring m_strDomain;
};
