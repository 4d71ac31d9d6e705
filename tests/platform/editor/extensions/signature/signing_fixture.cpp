/*
 * Makes a throwaway key and certificate, registers a signature handler with the signature table
 * and gives the tests the steps of a signing: open, make a signature dictionary, add fields that
 * refer to it, sign. During the last step the table calls back into the static slots, which find
 * the running test through s_current and act on its m_answer. What the slots receive is kept in
 * members for the tests to compare, and Verdicts has pdfsig judge the written file.
 */
#include "tests/platform/editor/extensions/signature/signing_fixture.h"

#include "platform/sdk/strings.h"
#include "tests/support/native.h"

#include <cstring>
#include <cwchar>
#include <sstream>

namespace test {
namespace {

// Throws with the tool's own output, so a test whose key could not be made stops at once and tells
// why.
void Require(const NativeResult& result)
{
    if (result.status != 0)
        throw std::runtime_error(result.output);
}

} // namespace

SigningTest* SigningTest::s_current = nullptr;

SigningTest::SigningTest() : m_key(m_folder / L"key.pem"), m_certificate(m_folder / L"cert.pem")
{
    // Self-signed, and with -nodes the key has no passphrase, so that openssl can sign later
    // without asking for one.
    Require(RunNative({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout",
                       NativePath(m_key), "-out", NativePath(m_certificate), "-days", "2", "-subj",
                       "/CN=Velmor Test Signer"}));
    m_table = HostHftFindOrLoad(kSignatureTableName, kSignatureTableVersion, kSignaturePluginName);
    m_handler.GetName = [] { return "TestHandler"; };
    m_handler.Sign = SignSlot;
    m_handler.FreeBuffer = FreeSlot;
    m_handler.RemovePending = RemovePendingSlot;
    // The slots are static and do not use their first argument, so this pointer is their way to
    // the test.
    s_current = this;
    EXPECT_TRUE(SignatureExtRegisterHandler(m_table, &m_handler));
}

SigningTest::~SigningTest()
{
    s_current = nullptr;
}

HostDoc SigningTest::Open(const Path& file, const char* password)
{
    const HostDoc doc = HostDocOpen(file.c_str(), password, 1, 1);
    PumpMessages();
    if (!doc)
        throw std::runtime_error("the document did not open");
    return doc;
}

int SigningTest::NewSignature(HostDoc doc)
{
    const HostPdfDoc pdf = HostDocGetPdfDoc(doc);
    HostPdfDictGuard dict(HostPdfDictNew());
    HostPdfDictSetName(dict.get(), "Type", "Sig");
    HostPdfDictSetName(dict.get(), "ByteRange", "A123456789012345678901234567890123B");
    HostPdfDictSetName(dict.get(), "SubFilter", "adbe.pkcs7.detached");
    HostPdfDictSetName(dict.get(), "Filter", "Adobe.PPKLite");
    // The guard lets go, since the document holds the dictionary from here on. The bare handle is
    // kept for comparing with the one that RemovePendingSlot gets.
    m_signatureDict = dict.release();
    return HostPdfDocAddIndirect(pdf, m_signatureDict);
}

HostPdfDict SigningTest::AddField(HostDoc doc, int page, HostFloatRect rect, int signature)
{
    const HostPdfDict field = SignatureExtCreateField(m_table, doc, kSignatureFieldElectronic);
    const HostPageView view = HostDocViewGetPageView(HostDocGetCurrentDocView(doc), page);
    if (!field || !SignatureExtPlaceField(m_table, view, field, &rect))
        throw std::runtime_error("the field was not made");
    // Fields given the same number share one signature dictionary, which is how several fields are
    // signed at once.
    HostPdfDictSetReference(field, "V", HostDocGetPdfDoc(doc), signature);
    return field;
}

bool SigningTest::Sign(HostDoc doc, const std::vector<std::pair<HostPdfDict, int>>& fields,
                       const Path& target)
{
    SignParamBlock params;
    wcsncpy(params.signerName, L"Velmor Software", std::size(params.signerName) - 1);
    wcsncpy(params.reason, L"Testing", std::size(params.reason) - 1);
    SignFieldBlock block;
    block.doc = HostDocGetPdfDoc(doc);
    wcsncpy(block.targetPath, target.c_str(), std::size(block.targetPath) - 1);
    for (size_t i = 0; i < fields.size(); ++i) {
        // With three fields the flag is 0, 0 and 1. A refusal of an earlier field ends the loop
        // before the call that writes.
        params.lastField = i + 1 == fields.size();
        block.field = fields[i].first;
        block.pageIndex = fields[i].second;
        if (!SignatureExtSignField(m_table, &params, &block))
            return false;
    }
    return true;
}

bool SigningTest::SignOnce(HostDoc doc, const Path& target)
{
    m_signature = NewSignature(doc);
    const HostPdfDict field = AddField(doc, 0, {100, 600, 300, 660}, m_signature);
    return Sign(doc, {{field, 0}}, target);
}

std::vector<std::string> SigningTest::Verdicts(const Path& file, const std::string& password)
{
    std::vector<std::string> command{"pdfsig", "-nocert"};
    if (!password.empty())
        command.insert(command.end(), {"-upw", password});
    command.push_back(NativePath(file));
    const NativeResult result = RunNative(command);
    std::istringstream lines(result.output);
    std::vector<std::string> verdicts;
    for (std::string line; std::getline(lines, line);) {
        // The label is 22 characters long with its trailing space, so what is left is the verdict.
        // Lines without it, such as those for an unsigned field, add nothing.
        const size_t at = line.find("Signature Validation: ");
        if (at != std::string::npos)
            verdicts.push_back(line.substr(at + 22));
    }
    return verdicts;
}

int SigningTest::SignSlot(void*, const uint8_t* data, uint32_t length, uint8_t** signature,
                          uint32_t* signatureLength)
{
    SigningTest& test = *s_current;
    ++test.m_signCalls;
    test.m_signed.assign(reinterpret_cast<const char*>(data), length);
    std::string der;
    switch (test.m_answer) {
    case Answer::Fail:
        return kSignHandlerFailed;
    case Answer::Oversized:
        // A sequence of 20000 bytes: well formed, and larger than any room kept for it.
        der = std::string("\x30\x82\x4E\x1C", 4) + std::string(19996, '\x05');
        // The header's 0x4E1C is 19996, the number of filler bytes behind its four.
        break;
    case Answer::CloseDocument:
        HostDocClose(test.m_closing, 0, 0, 0);
        [[fallthrough]];
    case Answer::Sign: {
        // Without -nodetach the result leaves out the signed bytes, as the detached SubFilter
        // asks, and -binary keeps openssl from changing line ends in them.
        const Path input = WriteBytes(test.m_folder / L"to sign.bin", test.m_signed);
        const Path output = test.m_folder / L"signature.der";
        std::vector<std::string> command{"openssl",  "cms",
                                         "-sign",    "-binary",
                                         "-md",      "sha256",
                                         "-in",      NativePath(input),
                                         "-signer",  NativePath(test.m_certificate),
                                         "-inkey",   NativePath(test.m_key),
                                         "-outform", "DER",
                                         "-out",     NativePath(output)};
        if (!test.m_chain.empty())
            command.insert(command.end(), {"-certfile", NativePath(test.m_chain)});
        const NativeResult result = RunNative(command);
        if (result.status != 0)
            return kSignHandlerFailed;
        der = ReadBytes(output);
        break;
    }
    }
    *signature = new uint8_t[der.size()];
    // The buffer comes from new[] and is given back through FreeSlot, which must use delete[].
    memcpy(*signature, der.data(), der.size());
    *signatureLength = static_cast<uint32_t>(der.size());
    return kSignHandlerDone;
}

void SigningTest::FreeSlot(void*, uint8_t** signature)
{
    delete[] * signature;
    *signature = nullptr;
}

int SigningTest::RemovePendingSlot(void*, HostPdfDict dict)
{
    s_current->m_released.push_back(dict);
    return kSignHandlerDone;
}

} // namespace test
