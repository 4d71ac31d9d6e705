// The calls of the signed save and of the request for signatures.

#include "plugin/app/app.h"
#include "plugin/base/encoding.h"
#include "plugin/base/messages.h"
#include "service/esign_api.h"
#include "service/request_bodies.h"
#include "service/rest_call.h"

namespace {

constexpr RestCall kCreateEnvelope{
    .name = L"CreateEnvelopeforDocBasedSigning",
    .endpoint = ApiEndpoint::CreateEnvelope,
    .statusText = StatusText::ReplyOrUnknownIfEmpty,
    .logs = kLogBegin | kLogRequestBody | kLogResponse | kLogRefusal | kLogEnd,
    .endsAfterBadStatus = false,
};

constexpr RestCall kFinalSignatures{
    .name = L"GenerateFinalSignatures",
    .endpoint = ApiEndpoint::FinalSignature,
    .statusText = StatusText::ReplyOrUnknownIfEmpty,
    .logs = kLogBegin | kLogRetry | kLogEnd,
};

constexpr RestCall kSignDigest{
    .name = L"SignDigest",
    .endpoint = ApiEndpoint::SignDigest,
    .retries = false,
    .statusText = StatusText::UnknownIfEmpty,
};

constexpr RestCall kUpdateHistory{
    .name = L"UpdateEnvenlopHistory",
    .endpoint = ApiEndpoint::EnvelopeHistory,
    .statusText = StatusText::Reply,
    .readsMessage = false,
    .explainsFailures = true,
    .logs = kLogBegin,
};

constexpr RestCall kUploadSignedDoc{
    .name = L"UploadSignedDoc",
    .endpoint = ApiEndpoint::UploadExecutedDocument,
    .readsMessage = false,
    .explainsFailures = true,
    .logs = kLogBegin | kLogFinish | kLogRefusalAfterUpload,
};

constexpr RestCall kRequestSignUrl{
    .name = L"GetRequestSignURL",
    .endpoint = ApiEndpoint::CreateFolder,
    .retries = false,
    .readsMessage = false,
    .explainsFailures = true,
    .logs = kLogBegin | kLogRefusalAfterUpload,
};

} // namespace

bool ESignNimbraAPI::CreateEnvelopeforDocBasedSigning(const std::wstring& fileName,
                                                      EnvelopeInfo& envelope)
{
    EnvelopeInfo created;
    const auto read = [&](const JsonView& reply) {
        created = {.envelopeId = reply["envelopeId"].Spelling(),
                   .documentId = reply["documentIds"].FirstElement().Spelling(),
                   .saveDocumentOnline = reply["saveDocumentOnline"].Spelling()};
        return true;
    };
    const RestOutcome outcome =
        Call(kCreateEnvelope, {.body = BuildCreateEnvelopeBody(fileName), .read = read});
    if (outcome == RestOutcome::Success || outcome == RestOutcome::Refused)
        envelope = created;
    return outcome == RestOutcome::Success;
}

bool ESignNimbraAPI::GenerateFinalSignatures(const std::wstring& image, bool initials,
                                             std::vector<FinalSignatureInfo>& infos)
{
    FinalSignatureInfo info{.m_bInitials = initials};
    const auto read = [&](const JsonView& reply) {
        info.m_strSignerName = reply["signerName"].Text();
        info.m_strSignerId = reply["signerId"].Spelling();
        info.m_strAddDateTime = reply["addDateTime"].Spelling();
        info.m_strImageSourceWithDetails = reply["imageSourceWithDetails"].Text();
        info.m_strImageSource = reply["imageSource"].Text();
        return true;
    };
    const SignatureAppearance part{.kind = SignatureAppearance::KindOf(initials),
                                   .imageBase64 = image};
    if (Call(kFinalSignatures, {.body = BuildPartySignImageBody(part), .read = read}) !=
        RestOutcome::Success)
        return false;
    infos.push_back(std::move(info));
    return true;
}

bool ESignNimbraAPI::SignDigest(const std::wstring& digestBase64, std::string& pkcs7)
{
    std::string signature;
    const auto read = [&](const JsonView& reply) {
        signature = DecodeBase64(reply["pkcs7Data"].Text());
        return !signature.empty();
    };
    if (Call(kSignDigest, {.body = BuildDigestBody(digestBase64), .read = read}) !=
        RestOutcome::Success)
        return false;
    pkcs7 = std::move(signature);
    return true;
}

bool ESignNimbraAPI::UpdateEnvenlopHistory(const UserLocationInfo& location,
                                           const std::wstring& envelopeId, EnvelopeChangeType type,
                                           const std::wstring& changeDate)
{
    const HttpBody body = BuildEnvelopeHistoryBody(location, envelopeId, type, changeDate);
    return Call(kUpdateHistory, {.body = body}) == RestOutcome::Success;
}

bool ESignNimbraAPI::UploadSignedDoc(const std::wstring& path, const std::wstring& envelopeId,
                                     const std::wstring& documentId,
                                     const std::wstring& signatureSource,
                                     const UserLocationInfo& location)
{
    std::optional<std::string> body =
        BuildUploadExecutedDocBody(path, envelopeId, documentId, signatureSource, location);
    if (!body)
        return FailForUnreadableDocument(kUploadSignedDoc, path);
    return Call(kUploadSignedDoc, {.body = std::move(*body)}) == RestOutcome::Success;
}

bool ESignNimbraAPI::GetRequestSignURL(const std::wstring& path, std::wstring& url)
{
    std::optional<std::string> body = BuildCreateFolderBody(path);
    if (!body)
        return FailForUnreadableDocument(kRequestSignUrl, path);

    std::wstring session;
    const auto read = [&](const JsonView& reply) {
        session = reply["embeddedSendingSession"]["embeddedSessionURL"].Text();
        return !session.empty();
    };
    if (Call(kRequestSignUrl, {.body = std::move(*body), .read = read}) != RestOutcome::Success)
        return false;
    url = session;
    return true;
}

bool ESignNimbraAPI::FailForUnreadableDocument(const RestCall& call, const std::wstring& path)
{
    WriteLog(L"ESignNimbraAPI::%s End cannot read %s", call.name, path);
    SetError(Translate(L"IDS_STRING_DOCUMENT_UNREADABLE"));
    return false;
}
