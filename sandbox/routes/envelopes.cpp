// Envelopes: opening one, its history, the signature over its digest, and its executed document.

#include "sandbox/base/encoding.h"
#include "sandbox/base/files.h"
#include "sandbox/routes/routes.h"

#include <arpa/inet.h>
#include <openssl/sha.h>

namespace sandbox {
namespace {

constexpr std::string_view kSignedChange = "EnvelopeSigned";
constexpr std::string_view kExecutedChange = "EnvelopeExecuted";

std::string IpAddress(const Call& call)
{
    std::string address = call.Text("ipAddress");
    in6_addr parsed{};
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1 &&
        inet_pton(AF_INET6, address.c_str(), &parsed) != 1)
        throw Refusal("The member 'ipAddress' is not an IP address.");
    return address;
}

std::string Document(const Call& call)
{
    constexpr size_t kHeaderWithin = 1024;
    std::optional<std::string> pdf = FromBase64(call.OnlyElement("base64FileString"));
    if (!pdf || pdf->substr(0, kHeaderWithin).find("%PDF-") == std::string::npos)
        throw Refusal("The member 'base64FileString' does not hold a PDF document in Base64.");
    return std::move(*pdf);
}

Json::Value HistoryEntry(const Call& call, std::string_view change)
{
    return Object({{"change_type", std::string(change)},
                   {"time", FormatNow()},
                   {"ipAddress", IpAddress(call)},
                   {"location", call.Text("location")}});
}

Envelope NewEnvelope(Service& service, const Grant& owner, const std::string& name,
                     const char* firstStatus)
{
    return {.id = service.state.NewId(),
            .documentId = service.state.NewId(),
            .name = name,
            .email = owner.email,
            .companyId = owner.companyId,
            .status = firstStatus,
            .created = FormatNow("%Y-%m-%d %H:%M UTC"),
            .saveDocumentOnline = CompanyOf(service, owner).saveDocumentOnline};
}

void Keep(Service& service, Call& call, const Envelope& envelope)
{
    service.state.envelopes.push_back(envelope);
    call.Note(envelope);
}

// The caller's envelope that the body names, as long as it is one to be signed in the editor.
Envelope& NamedEnvelope(Service& service, Call& call)
{
    const Grant owner = AuthorizeAccess(service, call);
    const std::string id = call.Text("envelopeId");
    Envelope* envelope = service.state.FindEnvelope(id, owner);
    if (!envelope)
        throw Refusal("Envelope " + id + " does not exist in this company.");
    if (envelope->status == status::kDraft || envelope->status == status::kShared)
        throw Refusal("Envelope " + id + " is for others to sign.");
    return *envelope;
}

void CheckNotExecuted(const Envelope& envelope)
{
    if (envelope.status == status::kExecuted)
        throw Refusal("Envelope " + envelope.id + " is already 'EXECUTED'.");
}

Reply CreateEnvelope(Service& service, Call& call)
{
    const Grant owner = AuthorizeAccess(service, call);
    call.OneOf("envelopeTransactionSource", {"velmorEditor"});
    call.OnlyElement("fileNames");
    const Envelope envelope =
        NewEnvelope(service, owner, call.Text("envelopeName"), status::kCreated);
    Keep(service, call, envelope);

    Json::Value reply =
        Object({{"envelopeId", envelope.id},
                {"saveDocumentOnline", envelope.saveDocumentOnline ? "true" : "false"}});
    reply["documentIds"].append(envelope.documentId);
    return Success(reply);
}

// An executed envelope still takes entries: a client that missed the reply to its upload comes this
// way again, and learns only from the next upload that it is done with the envelope.
Reply UpdateHistory(Service& service, Call& call)
{
    Envelope& envelope = NamedEnvelope(service, call);
    call.OneOf("source", {"velmorEditor"});
    const std::string change =
        call.OneOf("change_type",
                   {"EnvelopeCreated", "EnvelopeViewedInSession", kSignedChange, kExecutedChange});
    Json::Value entry = HistoryEntry(call, change);

    if (change == kSignedChange) {
        entry["change_date"] = call.TextOrEmpty("change_date");
        if (envelope.status == status::kCreated)
            envelope.status = status::kSigned;
    } else if (change == kExecutedChange) {
        CheckNotExecuted(envelope);
        if (envelope.saveDocumentOnline)
            throw Refusal("Envelope " + envelope.id + " is executed by uploading its document.");
        envelope.status = status::kExecuted;
    }
    envelope.history.append(entry);
    call.Note(envelope);
    return Success();
}

Reply SignDigest(Service& service, Call& call)
{
    AuthorizeAccess(service, call);
    const std::optional<std::string> digest = FromBase64(call.Text("digestBASE64"));
    if (!digest || digest->size() != SHA256_DIGEST_LENGTH)
        throw Refusal("The member 'digestBASE64' is not a SHA-256 digest in Base64.");
    return Success(Object({{"pkcs7Data", ToBase64(service.authority.SignDigest(*digest))}}));
}

Reply UploadExecutedDocument(Service& service, Call& call)
{
    Envelope& envelope = NamedEnvelope(service, call);
    CheckNotExecuted(envelope);
    if (!envelope.saveDocumentOnline)
        throw Refusal("This company does not keep its documents online.");
    if (envelope.status != status::kSigned)
        throw Refusal("Envelope " + envelope.id + " has not been signed yet.");
    if (call.OnlyElement("documentIds") != envelope.documentId)
        throw Refusal("The document does not belong to envelope " + envelope.id + ".");
    call.TextOrEmpty("signatureSource");
    const Json::Value entry = HistoryEntry(call, kExecutedChange);

    ReplaceFile(service.state.DocumentPath(envelope), Document(call));
    envelope.status = status::kExecuted;
    envelope.history.append(entry);
    call.Note(envelope);
    return Success();
}

Reply CreateSendingSession(Service& service, Call& call)
{
    const Grant owner = AuthorizeAccess(service, call);
    call.OneOf("envelopeTransactionSource", {"velmorEditor-txn"});
    call.OneOf("inputType", {"base64"});
    call.OnlyElement("fileNames");
    for (const char* flag : {"createEmbeddedSendingSession", "enableStepByStep",
                             "processAcroFields", "processTextTags"})
        call.OneOf(flag, {"true"});

    const Envelope envelope = NewEnvelope(service, owner, call.Text("folderName"), status::kDraft);
    ReplaceFile(service.state.DocumentPath(envelope), Document(call));
    Keep(service, call, envelope);

    const std::string session = service.state.tokens.Issue(
        {TokenKind::SendingSession, owner.email, owner.companyId, envelope.id});
    return Success(
        Object({{"embeddedSendingSession",
                 Object({{"embeddedSessionURL", call.origin + "/sending?session=" + session}})}}));
}

} // namespace

Routes EnvelopeRoutes()
{
    return {
        {"POST", "/api/folders/createEnvelope", Dialect::Api, CreateEnvelope},
        {"POST", "/api/folders/updateEnvelopeHistory", Dialect::Api, UpdateHistory},
        {"POST", "/api/folders/getPKCS7", Dialect::Api, SignDigest},
        {"POST", "/api/folders/uploadExecutedDocument", Dialect::Api, UploadExecutedDocument},
        {"POST", "/api/folders/createfolder", Dialect::Api, CreateSendingSession},
    };
}

} // namespace sandbox
