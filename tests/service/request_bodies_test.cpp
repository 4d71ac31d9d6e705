/*
 * Pins the exact text of the JSON bodies that the builders produce and the encoding of query
 * values. The builders are called directly and each result is compared with a literal, so a
 * renamed key, a changed order or an extra field fails the test. The input is a small file written
 * for the test and one shared location.
 */
#include "service/request_bodies.h"
#include "service/url_encode.h"
#include "tests/support/editor_test.h"
#include "tests/support/encodings.h"

namespace {

using RequestBodies = test::EditorTest;
using Kind = SignatureAppearance::Kind;

// The city is filled in so that a builder passing it on would break the comparison.
const UserLocationInfo kPlace{.ip = L"192.0.2.1", .country = L"NL", .city = L"never sent"};

TEST_F(RequestBodies, AreCompactSortedAndLeaveOutWhatDoesNotApply)
{
    // The content "abc" becomes "YWJj" in Base64. The second dot in the name shows that just the
    // last extension is dropped for the folder: "Contract.v2".
    const test::Path file = test::WriteBytes(m_folder / "Contract.v2.pdf", "abc");
    // The change type 4 has no name, so its body goes out without change_type and without
    // change_date as well.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {BuildCreateEnvelopeBody(L"a\".pdf"),
         R"({"envelopeName":"a\".pdf","envelopeTransactionSource":"velmorEditor",)"
         R"("fileNames":["a\".pdf"]})"},
        {BuildPartySignImageBody({.kind = Kind::Initials}), R"({"fieldType":"initial"})"},
        {BuildCreateSignatureBody({.imageBase64 = L"QQ==", .createMethod = CreateMethod::Pasted}),
         R"({"fieldType":"signature","imageName":"signature.png","inputType":"base64",)"
         R"("source":"QQ=="})"},
        {BuildCreateSignatureBody({.kind = Kind::Initials, .createMethod = CreateMethod::Drawn}),
         R"({"fieldType":"initial","imageName":"initial.png","inputType":"base64",)"
         R"("signType":"drawn","source":""})"},
        {BuildEnvelopeHistoryBody(kPlace, L"7", EnvelopeChangeType::Signed, L"today"),
         R"({"change_date":"today","change_type":"EnvelopeSigned","envelopeId":"7",)"
         R"("ipAddress":"192.0.2.1","location":"NL","source":"velmorEditor"})"},
        {BuildEnvelopeHistoryBody(kPlace, L"7", EnvelopeChangeType(4), L"today"),
         R"({"envelopeId":"7","ipAddress":"192.0.2.1","location":"NL","source":"velmorEditor"})"},
        {BuildUploadExecutedDocBody(file, L"7", L"8", L"QQ==", kPlace),
         R"({"base64FileString":["YWJj"],"documentIds":["8"],"envelopeId":"7",)"
         R"("ipAddress":"192.0.2.1","location":"NL","signatureSource":"QQ=="})"},
        {BuildCreateFolderBody(file),
         R"({"base64FileString":["YWJj"],"createEmbeddedSendingSession":"true",)"
         R"("enableStepByStep":"true","envelopeTransactionSource":"velmorEditor-txn",)"
         R"("fileNames":["Contract.v2.pdf"],"folderName":"Contract.v2","inputType":"base64",)"
         R"("processAcroFields":"true","processTextTags":"true"})"},
    };
    // An empty optional equals no string, so a builder that gives up fails here too. The one
    // newline at the end is part of the body.
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(body, expected + "\n");
}

TEST_F(RequestBodies, UrlEncodingKeepsOnlyLettersAndDigits)
{
    EXPECT_EQ(UrlEncode(L"Az09 x.y-z_w+@100%"), L"Az09+x%2Ey%2Dz%5Fw%2B%40100%25");
    // The pen is a surrogate pair in a Windows wide string, and must be joined into one code point
    // to give the four bytes F0 9F 96 8A.
    EXPECT_EQ(UrlEncode(L"\u00e9\n\U0001F58A"), L"%C3%A9%0A%F0%9F%96%8A");
}

} // namespace
