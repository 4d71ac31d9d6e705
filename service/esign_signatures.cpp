// The calls that read, store and remove the account's default signature and initials.

#include "plugin/base/messages.h"
#include "service/esign_api.h"
#include "service/request_bodies.h"
#include "service/rest_call.h"

namespace {

// Makes the deletion of something that was never stored a success. The words are looked for
// anywhere in the reason, not only at its start.
bool SaysNothingIsStored(const std::wstring& reason)
{
    return reason.find(L"details not be found") != reason.npos;
}

constexpr RestCall kListSignature{
    .name = L"ListSignature",
    .endpoint = ApiEndpoint::ListSignature,
    .statusText = StatusText::Reply,
    .explainsFailures = true,
    .refusalIsAnswer = true,
    .logs = kLogBegin | kLogResponse | kLogRefusal | kLogEnd,
};

constexpr RestCall kCreateSignature{
    .name = L"CreateSignature",
    .endpoint = ApiEndpoint::CreateSignature,
    .statusText = StatusText::Reply,
    .logs = kLogBegin | kLogRefusal | kLogEnd,
};

constexpr RestCall kDeleteSignature{
    .name = L"DeleteSignature",
    .endpoint = ApiEndpoint::DeleteSignature,
    .verb = L"GET",
    .statusText = StatusText::Unknown,
    .harmlessRefusal = SaysNothingIsStored,
    .logs = kLogBegin | kLogEnd,
};

} // namespace

// Adds at most one entry to `list`. True with nothing added means that the account has no full
// signature.
bool ESignNimbraAPI::ListSignature(std::vector<SignatureAppearance>& list, bool initials)
{
    SignatureAppearance part{.kind = SignatureAppearance::KindOf(initials)};
    const HttpBody body = BuildPartySignImageBody(part);
    // Fills `part` during Call. The request body was built before, while the picture was empty, so
    // it carries the field type alone.
    const auto read = [&](const JsonView& reply) {
        part.imageBase64 = reply["imageSource"].Text();
        return true;
    };

    switch (Call(kListSignature, {.body = body, .read = read})) {
    case RestOutcome::Success:
        list.push_back(std::move(part));
        return true;
    case RestOutcome::Refused:
        // Refused initials are still represented, by an entry without a picture, while a refused
        // full signature adds none.
        if (initials)
            list.push_back({.kind = part.kind, .createMethod = CreateMethod::Drawn});
        return true;
    // explainsFailures covers the failures that have a reply; here there is none, so the text is
    // set by hand.
    case RestOutcome::NotSent:
        SetError(UnknownErrorText(kHttpNoRequest));
        return false;
    default:
        return false;
    }
}

bool ESignNimbraAPI::CreateSignature(const SignatureAppearance& part)
{
    return Call(kCreateSignature, {.body = BuildCreateSignatureBody(part)}) == RestOutcome::Success;
}

bool ESignNimbraAPI::DeleteSignature(bool initials)
{
    // Either "signature" or "initial", so the query value needs no UrlEncode.
    const std::wstring fieldType = FieldTypeOf(SignatureAppearance::KindOf(initials));
    return Call(kDeleteSignature, {.urlSuffix = L"?fieldType=" + fieldType}) ==
           RestOutcome::Success;
}
