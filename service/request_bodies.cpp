/*
 * Builds the request bodies of the service's calls as JSON text. The small ones are filled member
 * by member in a Json::Value and written by WriteCompactJson. The two that carry a file first
 * collect their other members, and WriteWithDocument then puts the file's Base64 text in front of
 * these, so that a large document never becomes a Json::Value. ReadFileAsBase64 does the reading,
 * and its failure is handed on as an empty optional.
 */
#include "service/request_bodies.h"

#include "platform/sdk/base64.h"
#include "platform/sdk/file_stream.h"
#include "plugin/base/files.h"
#include "plugin/base/json.h"

namespace {

constexpr char kTransactionSource[] = "velmorEditor";

// A multiple of three, so that the Base64 texts of the blocks join without padding between them.
constexpr uint32_t kFileBlockSize = 3 * 64 * 1024;

Json::Value ArrayOfOne(const std::wstring& text)
{
    Json::Value array;
    array.append(JsonValueFromWide(text));
    return array;
}

// The file's Base64 text between `before` and `after`. The result is the one large thing in
// memory: it gets its full size at once, and the file passes through in blocks.
std::optional<std::string> ReadFileAsBase64(const std::wstring& path, std::string_view before,
                                            std::string_view after)
{
    const HostFileStreamGuard file(HostFileStreamOpen(path.c_str()));
    // A file that cannot be opened counts as size 0 and so ends like an empty one.
    const size_t size = file ? HostFileStreamGetSize(file.get()) : 0;
    if (size == 0)
        return std::nullopt;

    std::string text;
    // Base64 writes four characters for every three bytes begun: 10 bytes give (10 + 2) / 3 = 4
    // groups, or 16 characters.
    text.reserve(before.size() + (size + 2) / 3 * 4 + after.size());
    text += before;
    const HostBase64EncoderGuard encoder(HostBase64EncoderNew(kBase64Padding));
    std::string block;
    // Only the last block may be shorter than kFileBlockSize, so padding can occur only at the
    // very end. A file of 200,000 bytes passes as 196,608 and 3,392 bytes, giving 262,144 and
    // 4,524 characters, which together are the 266,668 reserved above.
    for (size_t left = size; left > 0; left -= block.size()) {
        const auto wanted = static_cast<uint32_t>(std::min<size_t>(left, kFileBlockSize));
        block.resize(wanted);
        HostByteStringGuard encoded;
        // A short read, as when the file shrinks meanwhile, gives up the whole text, so that no
        // partial document is sent.
        if (HostFileStreamRead(file.get(), block.data(), wanted) != wanted ||
            !HostBase64Encode(encoder.get(), HostByteStringGuard(block).get(), encoded.put()))
            return std::nullopt;
        text += encoded.view();
    }
    text += after;
    return text;
}

// The document's key sorts before all others and Base64 needs no escapes, so the document can go
// in front of the other members without passing through the JSON writer.
std::optional<std::string> WriteWithDocument(const std::wstring& path, const Json::Value& others)
{
    // substr(1) drops the opening brace of `others`: {"a":1} becomes
    // {"base64FileString":["..."],"a":1}. `others` must have at least one member, or the comma
    // would stand before the closing brace.
    return ReadFileAsBase64(path, R"({"base64FileString":[")",
                            R"("],)" + WriteCompactJson(others).substr(1));
}

void AddLocation(Json::Value& body, const UserLocationInfo& location)
{
    body["ipAddress"] = JsonValueFromWide(location.ip);
    body["location"] = JsonValueFromWide(location.country);
}

// Null for a value outside the enumeration; BuildEnvelopeHistoryBody then leaves "change_type"
// out.
const char* ChangeTypeName(EnvelopeChangeType type)
{
    switch (type) {
    case EnvelopeChangeType::Created:
        return "EnvelopeCreated";
    case EnvelopeChangeType::ViewedInSession:
        return "EnvelopeViewedInSession";
    case EnvelopeChangeType::Signed:
        return "EnvelopeSigned";
    case EnvelopeChangeType::Executed:
        return "EnvelopeExecuted";
    }
    return nullptr;
}

// Null for a method that has no name here; BuildCreateSignatureBody then leaves "signType" out.
const char* SignTypeName(CreateMethod method)
{
    switch (method) {
    case CreateMethod::Typed:
        return "typed";
    case CreateMethod::Drawn:
        return "drawn";
    case CreateMethod::Imported:
        return "image";
    default:
        return nullptr;
    }
}

} // namespace

// These words serve as the "fieldType" of the bodies, as the query value of DeleteSignature and as
// the stem of the image's name.
const wchar_t* FieldTypeOf(SignatureAppearance::Kind kind)
{
    return kind == SignatureAppearance::Kind::Full ? L"signature" : L"initial";
}

std::string BuildCreateEnvelopeBody(const std::wstring& fileName)
{
    Json::Value body;
    body["envelopeName"] = JsonValueFromWide(fileName);
    body["envelopeTransactionSource"] = kTransactionSource;
    body["fileNames"] = ArrayOfOne(fileName);
    return WriteCompactJson(body);
}

std::string BuildPartySignImageBody(const SignatureAppearance& part)
{
    Json::Value body;
    body["fieldType"] = JsonValueFromWide(FieldTypeOf(part.kind));
    // Left out rather than sent empty. ListSignature asks this way, with the field type alone.
    if (!part.imageBase64.empty())
        body["imageSource"] = JsonValueFromWide(part.imageBase64);
    return WriteCompactJson(body);
}

std::string BuildCreateSignatureBody(const SignatureAppearance& part)
{
    const std::wstring fieldType = FieldTypeOf(part.kind);
    Json::Value body;
    body["fieldType"] = JsonValueFromWide(fieldType);
    // "signature.png" or "initial.png", whatever the picture was made from.
    body["imageName"] = JsonValueFromWide(fieldType + L".png");
    body["inputType"] = "base64";
    if (const char* signType = SignTypeName(part.createMethod))
        body["signType"] = signType;
    // The picture is already Base64, as "inputType" says, and is passed on unchanged.
    body["source"] = JsonValueFromWide(part.imageBase64);
    return WriteCompactJson(body);
}

std::string BuildDigestBody(const std::wstring& digestBase64)
{
    Json::Value body;
    body["digestBASE64"] = JsonValueFromWide(digestBase64);
    return WriteCompactJson(body);
}

std::string BuildEnvelopeHistoryBody(const UserLocationInfo& location,
                                     const std::wstring& envelopeId, EnvelopeChangeType type,
                                     const std::wstring& changeDate)
{
    Json::Value body;
    // Only a signing carries its date; for the other types `changeDate` is ignored.
    if (type == EnvelopeChangeType::Signed)
        body["change_date"] = JsonValueFromWide(changeDate);
    if (const char* name = ChangeTypeName(type))
        body["change_type"] = name;
    body["envelopeId"] = JsonValueFromWide(envelopeId);
    AddLocation(body, location);
    body["source"] = kTransactionSource;
    return WriteCompactJson(body);
}

std::optional<std::string> BuildUploadExecutedDocBody(const std::wstring& path,
                                                      const std::wstring& envelopeId,
                                                      const std::wstring& documentId,
                                                      const std::wstring& signatureSource,
                                                      const UserLocationInfo& location)
{
    Json::Value body;
    // The service is given a list, here with the one document.
    body["documentIds"] = ArrayOfOne(documentId);
    body["envelopeId"] = JsonValueFromWide(envelopeId);
    AddLocation(body, location);
    body["signatureSource"] = JsonValueFromWide(signatureSource);
    return WriteWithDocument(path, body);
}

std::optional<std::string> BuildCreateFolderBody(const std::wstring& path)
{
    const std::wstring title = GetFileNameFromPath(path, false);
    Json::Value body;
    // These flags go out as the text "true", not as JSON booleans.
    for (const char* flag : {"createEmbeddedSendingSession", "enableStepByStep",
                             "processAcroFields", "processTextTags"})
        body[flag] = "true";
    // This call names a source of its own instead of kTransactionSource.
    body["envelopeTransactionSource"] = "velmorEditor-txn";
    body["fileNames"] = ArrayOfOne(title + L".pdf");
    body["folderName"] = JsonValueFromWide(title);
    body["inputType"] = "base64";
    return WriteWithDocument(path, body);
}
