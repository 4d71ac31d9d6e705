#include "bench/signed_save.h"

#include "platform/sdk/crypt.h"
#include "platform/sdk/form.h"
#include "signing/sign_annot.h"
#include "tests/support/encodings.h"
#include "tests/support/http.h"

#include <cstring>
#include <cwchar>

namespace bench {

SignedSaveBench* SignedSaveBench::s_current = nullptr;

SignedSaveBench::SignedSaveBench()
{
    m_sandbox.emplace(Profile().folder);
    m_token = m_sandbox->AccessToken();
    m_table = HostHftFindOrLoad(kSignatureTableName, kSignatureTableVersion, kSignaturePluginName);
    m_handler.GetName = [] { return "BenchHandler"; };
    m_handler.Sign = SignSlot;
    m_handler.FreeBuffer = FreeSlot;
    s_current = this;
    if (!m_table || !SignatureExtRegisterHandler(m_table, &m_handler))
        throw std::runtime_error("the digital-signature component is missing");
}

SignedSaveBench::~SignedSaveBench()
{
    s_current = nullptr;
}

HostDoc SignedSaveBench::OpenAndPlace(const test::Path& file, int count)
{
    const HostDoc doc = m_window->Open(file);
    ChooseSignature();
    for (int page = 0; page < count; ++page)
        m_window->ClickPage({page, 300, 650});
    UseHandTool();
    if (SignAnnots().size() != static_cast<size_t>(count))
        throw std::runtime_error("the signatures were not placed");
    return doc;
}

bool SignedSaveBench::SaveSigned(HostDoc doc, const test::Path& target)
{
    return SignPlacements(doc, target);
}

bool SignedSaveBench::SignPlacements(HostDoc doc, const test::Path& target)
{
    const HostPdfDoc pdf = HostDocGetPdfDoc(doc);
    HostPdfDictGuard dict(HostPdfDictNew());
    HostPdfDictSetName(dict.get(), "Type", "Sig");
    const int signature = HostPdfDocAddIndirect(pdf, dict.release());

    std::vector<std::pair<HostPdfDict, int>> fields;
    for (const HostViewAnnot annot : SignAnnots()) {
        const HostPageView view = HostViewAnnotGetPageView(annot, 0);
        const HostFloatRect rect = GetAnnotPageRect(annot);
        const HostPdfDict field = SignatureExtCreateField(m_table, doc, kSignatureFieldElectronic);
        if (!field || !SignatureExtPlaceField(m_table, view, field, &rect))
            return false;
        HostPdfDictSetReference(field, "V", pdf, signature);
        const HostPdfDict appearances =
            HostPdfObjGetDict(HostPdfDictSetNewElement(field, "AP", kPdfObjDict));
        HostPdfDictSetReference(appearances, "N", pdf, GetAnnotAppearance(GetAnnotDict(annot)));
        fields.emplace_back(field, HostPageViewGetPageIndex(view));
    }

    SignParamBlock params;
    wcsncpy(params.signerName, L"Velmor Bench", std::size(params.signerName) - 1);
    SignFieldBlock block;
    block.doc = pdf;
    wcsncpy(block.targetPath, target.c_str(), std::size(block.targetPath) - 1);
    for (size_t i = 0; i < fields.size(); ++i) {
        params.lastField = i + 1 == fields.size();
        block.field = fields[i].first;
        block.pageIndex = fields[i].second;
        if (!SignatureExtSignField(m_table, &params, &block))
            return false;
    }
    return !fields.empty();
}

std::string SignedSaveBench::AskForPkcs7(const std::string& digest) const
{
    const double started = Now();
    const test::HttpReply reply =
        test::HttpPost(m_sandbox->Origin() + "/api/folders/getPKCS7",
                       test::ToJson(test::JsonObject({{"digestBASE64", test::ToBase64(digest)}})),
                       {{"Authorization", "Bearer " + m_token},
                        {"Content-Type", "application/json"},
                        {"app_id", m_sandbox->AppId()}});
    Stopwatch::Exclude(Now() - started);
    return test::FromBase64(test::ParseJson(reply.body)["pkcs7Data"].asString());
}

int SignedSaveBench::SignSlot(void*, const uint8_t* data, uint32_t length, uint8_t** signature,
                              uint32_t* signatureLength)
{
    SignedSaveBench& bench = *s_current;
    bench.m_signedLength = length;
    int size = 0;
    HostByteStringGuard digest;
    if (!HostDigestCompute(kDigestSha256, data, length, &size, digest.get()))
        return kSignHandlerFailed;
    const std::string der = bench.AskForPkcs7(digest.str());
    if (der.empty())
        return kSignHandlerFailed;
    *signature = new uint8_t[der.size()];
    memcpy(*signature, der.data(), der.size());
    *signatureLength = static_cast<uint32_t>(der.size());
    return kSignHandlerDone;
}

void SignedSaveBench::FreeSlot(void*, uint8_t** signature)
{
    delete[] * signature;
    *signature = nullptr;
}

} // namespace bench
