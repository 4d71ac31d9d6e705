// The placements of a document become invisible signature fields that share one signature
// dictionary, and the host's digital-signature component signs them into the target file.
//
// The placements are taken off the pages only once every field stands, and come back, with no new
// field left, when anything fails before the signed file is written.

#include "platform/sdk/crypt.h"
#include "platform/sdk/digital_signature.h"
#include "platform/sdk/form.h"
#include "platform/sdk/pdf_objects.h"
#include "platform/sdk/strings.h"
#include "plugin/app/app.h"
#include "plugin/app/app_messages.h"
#include "plugin/app/signature_hft_call.h"
#include "plugin/base/messages.h"
#include "plugin/base/scope_exit.h"
#include "plugin/base/text.h"
#include "signing/save_manager.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"

#include <cmath>
#include <cwchar>

namespace {

constexpr char kByteRangePlaceholder[] = "A123456789012345678901234567890123B";
constexpr wchar_t kFieldNameBase[] = L"Velmor_eSign_Signature_Field";
constexpr wchar_t kSignerName[] = L"Velmor Software";
constexpr wchar_t kSignReason[] = L"Electronic Signature completed successfully via Velmor eSign";
// From this many fields on, a worker hands the fields to the UI thread one by one, so that the
// window stays responsive between them.
constexpr size_t kRelayFieldCount = 6;

struct Placement {
    HostPageView view = nullptr;
    HostViewPage page = nullptr;
    int pageIndex = 0;
    HostViewAnnot annot = nullptr;
    HostFloatRect rect{};
    int rotation = 0;
    bool full = true;
    int position = 0;
    int appearance = 0;
};

struct Field {
    HostPdfDict dict = nullptr;
    int pageIndex = 0;
};

std::string AppNameUtf8()
{
    HostWideStringGuard text;
    HostAppGetName(text.put());
    return WStringToUtf8(text.str());
}

std::string AppVersionUtf8()
{
    HostWideStringGuard text;
    HostAppGetVersion(text.put());
    return WStringToUtf8(text.str());
}

std::vector<Placement> FindPlacements(HostDocView docView)
{
    std::vector<Placement> found;
    for (int i = 0, views = HostDocViewCountPageViews(docView); i < views; ++i) {
        const HostPageView view = HostDocViewGetPageView(docView, i);
        if (!view)
            continue;
        for (int a = 0, count = HostPageViewCountAnnots(view); a < count; ++a) {
            const HostViewAnnot annot = HostPageViewGetAnnot(view, a);
            if (!IsSignAnnot(annot))
                continue;
            const HostPdfDict dict = GetAnnotDict(annot);
            const SignAnnotEntry* entry =
                theApp.m_pSignMgr ? theApp.m_pSignMgr->FindEntry(annot) : nullptr;
            found.push_back(
                {view, HostPageViewGetViewPage(view), HostPageViewGetPageIndex(view), annot,
                 GetAnnotPageRect(annot), HostPdfDictGetInteger(dict, kAnnotKeyRotate),
                 entry && entry->m_bFull,
                 entry ? entry->m_nPosition : HostPdfDictGetInteger(dict, kAnnotKeyIndex),
                 GetAnnotAppearance(dict)});
        }
    }
    return found;
}

float HeightRatioOf(const CVelmorSignSaveMgr& save, bool full)
{
    for (const FinalSignatureInfo& info : save.m_vecFinalImages) {
        if (info.m_bInitials != full)
            return info.m_fHeightRatio;
    }
    return 1.0f;
}

// The final image is taller than the placed one by the ratio; the field grows by as much, away
// from the signature's top as it stands on the page. A freely turned placement keeps its box, whose
// form is turned within it.
HostFloatRect FieldRectOf(const Placement& placement, float ratio)
{
    HostFloatRect rect = placement.rect;
    const int rotation = ((placement.rotation % 360) + 360) % 360;
    if (rotation % 90 != 0)
        return rect;
    const bool sideways = rotation == 90 || rotation == 270;
    const float grown =
        ratio * (sideways ? std::fabs(rect.right - rect.left) : std::fabs(rect.bottom - rect.top));
    if (rotation == 90)
        rect.right = rect.left + grown;
    else if (rotation == 270)
        rect.left = rect.right - grown;
    else if (rotation == 180)
        rect.top = rect.bottom + grown;
    else
        rect.bottom = rect.top - grown;
    return rect;
}

std::wstring HexDigestOf(const std::string& bytes)
{
    HostByteStringGuard digest, text;
    int size = 0;
    HostDigestCompute(kDigestSha256, reinterpret_cast<const uint8_t*>(bytes.data()),
                      static_cast<uint32_t>(bytes.size()), &size, digest.get());
    HostDigestToText(digest.get(), text.put());
    return Utf8ToWString(text.view());
}

std::wstring FieldNameFor(HostInterForm form, int created, const std::wstring& documentId)
{
    int number = created + HostInterFormCountFields(form, L"");
    std::wstring name = FormatWString(L"%s%d", kFieldNameBase, number);
    while (HostInterFormCountFields(form, name.c_str()) > 0)
        name = FormatWString(L"%s%d", kFieldNameBase, ++number);
    if (!documentId.empty())
        name += L"_DOCUMENTID_" + HexDigestOf(WStringToUtf8(documentId));
    return name;
}

void FillSignatureDictionary(HostPdfDict dict, const SignTxnInfo& txn)
{
    HostPdfDictSetName(dict, "Type", "Sig");
    HostPdfDictSetName(dict, "ByteRange", kByteRangePlaceholder);
    HostPdfDictSetName(dict, "SubFilter", "adbe.pkcs7.detached");
    HostPdfDictSetName(dict, "Filter", "Adobe.PPKLite");
    HostPdfDictSetString(dict, "VelmorSignTxnID",
                         HostByteStringGuard(WriteTxnInfo(txn).value_or(std::string())).get());
    const HostPdfDict build =
        HostPdfObjGetDict(HostPdfDictSetNewElement(dict, "Prop_Build", kPdfObjDict));
    const HostPdfDict app =
        build ? HostPdfObjGetDict(HostPdfDictSetNewElement(build, "App", kPdfObjDict)) : nullptr;
    if (!app)
        return;
    HostPdfDictSetString(app, "Name", HostByteStringGuard(AppNameUtf8()).get());
    HostPdfDictSetString(app, "REx", HostByteStringGuard(AppVersionUtf8()).get());
}

void FillSignatureField(HostDoc doc, HostPdfDict field, const Placement& placement, int created,
                        int signature, const std::wstring& documentId)
{
    const HostPdfDoc pdf = HostDocGetPdfDoc(doc);
    HostPdfDictSetName(field, "VelmorSignFT", "VelmorSignContent");
    HostPdfDictSetName(field, "VelmorSignSubtype",
                       placement.full ? "VelmorSignFS" : "VelmorSignIS");
    HostPdfDictSetReference(field, "V", pdf, signature);
    if (const HostDocForm form = HostDocGetForm(doc)) {
        if (const HostInterForm inter = HostDocFormGetInterForm(form)) {
            const std::wstring name = FieldNameFor(inter, created, documentId);
            HostPdfDictSetDirectElement(field, "T", HostPdfTextNewFromUnicode(name.c_str()));
        }
    }
}

HostPdfDict CreateSignatureField(HostHft table, HostDoc doc, const Placement& placement,
                                 HostFloatRect rect, int created, int signature,
                                 const std::wstring& documentId)
{
    const HostPdfDict field = SignatureExtCreateField(table, doc, kSignatureFieldElectronic);
    if (!field || !SignatureExtPlaceField(table, placement.view, field, &rect))
        return nullptr;
    FillSignatureField(doc, field, placement, created, signature, documentId);
    HostPdfDict ap = HostPdfDictGetDict(field, "AP");
    if (!ap)
        ap = HostPdfObjGetDict(HostPdfDictSetNewElement(field, "AP", kPdfObjDict));
    // The placement's own form: the shared one of its kind and quarter turn, or its turned one.
    if (!ap || placement.appearance <= 0 ||
        !HostPdfDictSetReference(ap, "N", HostDocGetPdfDoc(doc), placement.appearance))
        return nullptr;
    return field;
}

bool SignOne(HostHft table, bool useSignField, const SignParamBlock& params,
             const SignFieldBlock& block)
{
    return useSignField ? SignatureExtSignField(table, &params, &block) != 0
                        : SignatureExtSignFieldEx(table, &params, &block, 0) != 0;
}

// On the worker: each field but the last goes to the UI thread, one after the other.
bool RelayFields(const std::vector<Field>& fields, bool useSignField, SignParamBlock& params,
                 SignFieldBlock& block)
{
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!event)
        return false;
    bool ok = true;
    for (size_t i = 0; ok && i + 1 < fields.size(); ++i) {
        params.lastField = 0;
        block.pageIndex = fields[i].pageIndex;
        block.field = fields[i].dict;
        SignatureHftCall call{&params, &block, useSignField, 1, event};
        ok = PostToMessageWindow(kMsgCallSignatureHft, reinterpret_cast<WPARAM>(&call)) &&
             WaitForSingleObject(event, INFINITE) == WAIT_OBJECT_0 && call.result != 0;
    }
    CloseHandle(event);
    return ok;
}

// Puts the document back as it was before the fields: no new field, and the placements again.
void TakeFieldsBack(CVelmorSignSaveMgr& save, HostDoc doc, const std::vector<Placement>& placements,
                    bool placementsRemoved, int signature, HostPdfDict signatureDict)
{
    if (const HostDocForm form = HostDocGetForm(doc))
        HostDocFormDiscardNewFields(form);
    std::erase(save.m_vecPendingDicts, signatureDict);
    HostPdfDocDeleteIndirect(HostDocGetPdfDoc(doc), signature);
    if (placementsRemoved && theApp.m_pSignMgr) {
        for (const Placement& placement : placements)
            theApp.m_pSignMgr->CreateSignAnnotFromData(placement.page, placement.rect,
                                                       placement.position, placement.full,
                                                       placement.rotation);
    }
    RestoreSignAppearances(doc);
}

} // namespace

bool CreateInVisableSignatureF(CVelmorSignSaveMgr& save, HostDoc doc,
                               const std::wstring& targetPath, bool useSignField)
{
    const HostPdfDoc pdf = HostDocGetPdfDoc(doc);
    if (!pdf || HostPdfDocCountPages(pdf) == 0 || !HostDocHasView(doc) || targetPath.empty() ||
        targetPath.size() > kMaxTargetPath)
        return false;
    const HostDocView docView = HostDocGetCurrentDocView(doc);
    const HostHft table =
        HostHftFindOrLoad(kSignatureTableName, kSignatureTableVersion, kSignaturePluginName);
    if (!docView || !table)
        return false;
    // Every road to the save registers it first; this one must not depend on that.
    if (!theApp.m_bSignHandlerRegistered && theApp.m_pSignHandlerCallbacks)
        theApp.m_bSignHandlerRegistered =
            SignatureExtRegisterHandler(table, theApp.m_pSignHandlerCallbacks.get()) != 0;
    if (!theApp.m_bSignHandlerRegistered)
        return false;
    const std::vector<Placement> placements = FindPlacements(docView);
    if (placements.empty())
        return false;

    HostPdfDictGuard made(HostPdfDictNew());
    FillSignatureDictionary(made.get(), save.m_txn);
    const HostPdfDict signatureDict = made.get();
    const int signature = HostPdfDocAddIndirect(pdf, made.release());
    if (signature <= 0)
        return false;
    save.m_vecPendingDicts.push_back(signatureDict);

    bool placementsRemoved = false;
    bool written = false;
    // The signing dispatches messages, and the user may close the document meanwhile.
    const HostDocWatch watch(HostDocGuardNew(doc));
    const ScopeExit rollback([&] {
        save.m_bSigning = false;
        if (!written && HostDocGuardIsValid(watch.get()))
            TakeFieldsBack(save, doc, placements, placementsRemoved, signature, signatureDict);
    });

    std::vector<Field> fields;
    for (const Placement& placement : placements) {
        const HostFloatRect rect = FieldRectOf(placement, HeightRatioOf(save, placement.full));
        const HostPdfDict field =
            CreateSignatureField(table, doc, placement, rect, static_cast<int>(fields.size()),
                                 signature, save.m_txn.documentID);
        if (!field)
            return false;
        fields.push_back({field, placement.pageIndex});
    }
    for (const Placement& placement : placements)
        HostPageViewDeleteAnnot(placement.view, placement.annot);
    placementsRemoved = true;

    save.m_bSigning = true;
    SignParamBlock params;
    wcsncpy(params.signerName, kSignerName, std::size(params.signerName) - 1);
    wcsncpy(params.reason, kSignReason, std::size(params.reason) - 1);
    SignFieldBlock block;
    block.doc = pdf;
    wcsncpy(block.targetPath, targetPath.c_str(), std::size(block.targetPath) - 1);

    if (fields.size() >= kRelayFieldCount) {
        if (!save.RunWorker([&] { return RelayFields(fields, useSignField, params, block); })) {
            save.m_bFailureTold = true;
            return false;
        }
    } else {
        for (size_t i = 0; i + 1 < fields.size(); ++i) {
            block.pageIndex = fields[i].pageIndex;
            block.field = fields[i].dict;
            if (!SignOne(table, useSignField, params, block)) {
                save.m_bFailureTold = true;
                return false;
            }
        }
    }
    params.lastField = 1;
    block.pageIndex = fields.back().pageIndex;
    block.field = fields.back().dict;
    written = SignOne(table, useSignField, params, block);
    save.m_bFailureTold = !written;
    return written;
}
