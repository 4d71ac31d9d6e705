// The placements of a document become invisible signature fields that share one signature
// dictionary, and the host's digital-signature component signs them into the target file.
//
// The placements are taken off the pages only once every field stands, and come back as they stood,
// with no new field left, when anything fails before the signed file is written. Until then the
// editor keeps them, with their records and the user's steps to undo them: the pages only stop
// listing them, so that the signed file holds the fields alone.

#include "platform/sdk/arrays.h"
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
#include "plugin/base/win_handles.h"
#include "signing/save_manager.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"
#include "signing/sign_placement.h"

#include <cmath>
#include <cwchar>
#include <optional>

namespace {

constexpr char kByteRangePlaceholder[] = "A123456789012345678901234567890123B";
constexpr wchar_t kFieldNameBase[] = L"Velmor_eSign_Signature_Field";
constexpr wchar_t kSignerName[] = L"Velmor Software";
constexpr wchar_t kSignReason[] = L"Electronic Signature completed successfully via Velmor eSign";
// From this many fields on, a worker hands the fields to the UI thread one by one, so that the
// window stays responsive between them.
constexpr size_t kRelayFieldCount = 6;
// How often a worker that waits on the UI thread looks whether the editor is closing.
constexpr DWORD kClosingCheckMs = 50;

struct Placement {
    HostPageView view = nullptr;
    int pageIndex = 0;
    HostViewAnnot annot = nullptr;
    // Of its dictionary, by which its page lists it.
    int number = 0;
    SignAnnotSnapshot placed;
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

std::vector<Placement> ListPlacements(HostDocView docView)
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
            found.push_back({view, HostPageViewGetPageIndex(view), annot,
                             HostPdfObjGetObjNum(GetAnnotDict(annot)),
                             TakeSignAnnotSnapshot(annot)});
        }
    }
    return found;
}

bool IsListedOnPage(HostPdfDoc pdf, const Placement& placement)
{
    const HostPdfArray listed =
        HostPdfDictGetArray(HostPdfDocGetPageDict(pdf, placement.pageIndex), "Annots");
    for (int i = 0, count = listed ? HostPdfArrayGetCount(listed) : 0; i < count; ++i) {
        if (HostPdfObjGetObjNum(HostPdfArrayGetElement(listed, i)) == placement.number)
            return true;
    }
    return false;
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
HostFloatRect FieldRectOf(const SignAnnotSnapshot& placement, float ratio)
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

void FillSignatureField(HostDoc doc, HostPdfDict field, const SignAnnotSnapshot& placement,
                        int created, int signature, const std::wstring& documentId)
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
    FillSignatureField(doc, field, placement.placed, created, signature, documentId);
    HostPdfDict ap = HostPdfDictGetDict(field, "AP");
    if (!ap)
        ap = HostPdfObjGetDict(HostPdfDictSetNewElement(field, "AP", kPdfObjDict));
    // The placement's own form: the shared one of its kind and quarter turn, or its turned one.
    if (!ap || placement.placed.appearance <= 0 ||
        !HostPdfDictSetReference(ap, "N", HostDocGetPdfDoc(doc), placement.placed.appearance))
        return nullptr;
    return field;
}

bool SignOne(HostHft table, bool useSignField, const SignParamBlock& params,
             const SignFieldBlock& block)
{
    return useSignField ? SignatureExtSignField(table, &params, &block) != 0
                        : SignatureExtSignFieldEx(table, &params, &block, 0) != 0;
}

// Waits for the UI thread to have carried out a request. Once the editor is closing, the UI thread
// carries out no more, so the worker gives up rather than hold up the close for ever.
bool AwaitAnswer(HANDLE answered)
{
    for (;;) {
        const DWORD result = WaitForSingleObject(answered, kClosingCheckMs);
        if (result == WAIT_OBJECT_0)
            return true;
        if (result != WAIT_TIMEOUT || theApp.m_bShuttingDown)
            return false;
    }
}

// On the worker: each field but the last goes to the UI thread, one after the other, in the
// caller's request.
bool RelayFields(const std::vector<Field>& fields, SignatureHftCall& call, SignParamBlock& params,
                 SignFieldBlock& block)
{
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        if (theApp.m_bShuttingDown)
            return false;
        params.lastField = 0;
        block.pageIndex = fields[i].pageIndex;
        block.field = fields[i].dict;
        call.result = 0;
        ResetEvent(call.doneEvent);
        if (!PostToMessageWindow(kMsgCallSignatureHft, reinterpret_cast<WPARAM>(&call)) ||
            !AwaitAnswer(call.doneEvent) || call.result == 0)
            return false;
    }
    return true;
}

// One signing of a document's placements into the target. Until the signed file stands, every way
// out puts the document back as it was: no new field, the placements as they stood, and the stored
// pictures in their forms.
class FieldSigning {
public:
    FieldSigning(CVelmorSignSaveMgr& save, HostDoc doc, const std::wstring& target,
                 bool useSignField)
        : m_save(save), m_doc(doc), m_target(target), m_useSignField(useSignField),
          m_watch(HostDocGuardNew(doc))
    {
    }
    FieldSigning(const FieldSigning&) = delete;
    FieldSigning& operator=(const FieldSigning&) = delete;
    ~FieldSigning();

    bool FindPlacements();
    bool AddSignatureDictionary();
    bool CreateFields();
    void TakePlacementsOff();
    bool SignAllButLast();
    bool SignLast();
    void LetPlacementsGo();

private:
    bool RelayThroughWorker();
    void PutPlacementsBack();

    CVelmorSignSaveMgr& m_save;
    const HostDoc m_doc;
    const std::wstring& m_target;
    const bool m_useSignField;
    // The signing dispatches messages, and the user may close the document meanwhile.
    const HostDocWatch m_watch;

    HostPdfDoc m_pdf = nullptr;
    HostHft m_table = nullptr;
    std::vector<Placement> m_placements;
    HostPdfDict m_signatureDict = nullptr;
    int m_signature = 0;
    std::vector<Field> m_fields;
    bool m_placementsOff = false;
    SignParamBlock m_params;
    SignFieldBlock m_block;
    bool m_written = false;
};

FieldSigning::~FieldSigning()
{
    m_save.m_bSigning = false;
    if (m_written || !HostDocGuardIsValid(m_watch.get()))
        return;
    if (m_signature > 0) {
        if (const HostDocForm form = HostDocGetForm(m_doc))
            HostDocFormDiscardNewFields(form);
        std::erase(m_save.m_vecPendingDicts, m_signatureDict);
        HostPdfDocDeleteIndirect(m_pdf, m_signature);
    }
    PutPlacementsBack();
}

// The fields taken back, the pages list what they listed before the first field, and so the very
// placements that were taken off. One that its page does not list again is gone from the file, and
// the editor lets it go too, rather than keep what nobody sees.
void FieldSigning::PutPlacementsBack()
{
    RestoreSignAppearances(m_doc);
    if (!m_placementsOff)
        return;
    size_t lost = 0;
    for (const Placement& placement : m_placements) {
        if (!IsListedOnPage(m_pdf, placement)) {
            HostPageViewDeleteAnnot(placement.view, placement.annot);
            ++lost;
        }
    }
    if (lost == 0)
        return;
    WriteLog(L"CVelmorSignMgr::DoSave %d placements not put back", static_cast<int>(lost));
    // This tells of the failed signing too, so the save adds nothing; but a failure that has been
    // told already is not told twice.
    if (!m_save.m_bFailureTold && !theApp.m_bShuttingDown) {
        ShowMessageBoxById(L"IDS_STR_SIGNATURE_NOT_RESTORED", kButtonsOk, kIconWarning);
        m_save.m_bFailureTold = true;
    }
}

bool FieldSigning::FindPlacements()
{
    m_pdf = HostDocGetPdfDoc(m_doc);
    if (!m_pdf || HostPdfDocCountPages(m_pdf) == 0 || !HostDocHasView(m_doc) || m_target.empty() ||
        m_target.size() > kMaxTargetPath)
        return false;
    const HostDocView docView = HostDocGetCurrentDocView(m_doc);
    m_table = HostHftFindOrLoad(kSignatureTableName, kSignatureTableVersion, kSignaturePluginName);
    if (!docView || !m_table)
        return false;
    // Every road to the save registers it first; this one must not depend on that.
    if (!theApp.m_bSignHandlerRegistered && theApp.m_pSignHandlerCallbacks)
        theApp.m_bSignHandlerRegistered =
            SignatureExtRegisterHandler(m_table, theApp.m_pSignHandlerCallbacks.get()) != 0;
    if (!theApp.m_bSignHandlerRegistered)
        return false;
    m_placements = ListPlacements(docView);
    return !m_placements.empty();
}

bool FieldSigning::AddSignatureDictionary()
{
    HostPdfDictGuard made(HostPdfDictNew());
    FillSignatureDictionary(made.get(), m_save.m_txn);
    m_signatureDict = made.get();
    m_signature = HostPdfDocAddIndirect(m_pdf, made.release());
    if (m_signature <= 0)
        return false;
    m_save.m_vecPendingDicts.push_back(m_signatureDict);
    return true;
}

bool FieldSigning::CreateFields()
{
    for (const Placement& placement : m_placements) {
        const HostFloatRect rect =
            FieldRectOf(placement.placed, HeightRatioOf(m_save, placement.placed.full));
        const HostPdfDict field =
            CreateSignatureField(m_table, m_doc, placement, rect, static_cast<int>(m_fields.size()),
                                 m_signature, m_save.m_txn.documentID);
        if (!field)
            return false;
        m_fields.push_back({field, placement.pageIndex});
    }
    return true;
}

void FieldSigning::TakePlacementsOff()
{
    // A selected placement would keep its frame on the page.
    HostDocClearSelection(m_doc);
    const HostDWordArrayGuard numbers(HostDWordArrayNew());
    for (const Placement& placement : m_placements)
        HostDWordArrayAdd(numbers.get(), static_cast<uint32_t>(placement.number));
    HostDocNotifyAnnotsRemoved(m_doc, numbers.get());
    m_placementsOff = true;

    m_save.m_bSigning = true;
    wcsncpy(m_params.signerName, kSignerName, std::size(m_params.signerName) - 1);
    wcsncpy(m_params.reason, kSignReason, std::size(m_params.reason) - 1);
    m_block.doc = m_pdf;
    wcsncpy(m_block.targetPath, m_target.c_str(), std::size(m_block.targetPath) - 1);
}

// The component only takes these fields in, and says nothing when it refuses one; nor does the
// relay. The save tells the user.
bool FieldSigning::SignAllButLast()
{
    if (m_fields.size() >= kRelayFieldCount)
        return RelayThroughWorker();
    for (size_t i = 0; i + 1 < m_fields.size(); ++i) {
        m_block.pageIndex = m_fields[i].pageIndex;
        m_block.field = m_fields[i].dict;
        if (!SignOne(m_table, m_useSignField, m_params, m_block))
            return false;
    }
    return true;
}

bool FieldSigning::RelayThroughWorker()
{
    const KernelHandle answered(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!answered)
        return false;
    // Here rather than on the worker, which may give up while its request is still queued.
    SignatureHftCall call{&m_params, &m_block, m_useSignField, 0, answered.get()};
    const bool relayed =
        m_save.RunWorker([&] { return RelayFields(m_fields, call, m_params, m_block); });
    WithdrawSignatureRequests();
    return relayed;
}

bool FieldSigning::SignLast()
{
    m_params.lastField = 1;
    m_block.pageIndex = m_fields.back().pageIndex;
    m_block.field = m_fields.back().dict;
    m_save.m_bHandlerFailed = false;
    m_written = SignOne(m_table, m_useSignField, m_params, m_block);
    // The component tells of its own failures; the handler has told of its, unless the editor is
    // closing.
    if (!m_written && !m_save.m_bHandlerFailed)
        m_save.m_bFailureTold = true;
    return m_written;
}

// The signed file stands without them: the editor forgets them, and the sign manager its records.
void FieldSigning::LetPlacementsGo()
{
    if (!HostDocGuardIsValid(m_watch.get()))
        return;
    for (const Placement& placement : m_placements)
        HostPageViewDeleteAnnot(placement.view, placement.annot);
}

} // namespace

bool CreateInVisableSignatureF(CVelmorSignSaveMgr& save, HostDoc doc,
                               const std::wstring& targetPath, bool useSignField)
{
    FieldSigning signing(save, doc, targetPath, useSignField);
    if (!signing.FindPlacements() || !signing.AddSignatureDictionary() || !signing.CreateFields())
        return false;
    signing.TakePlacementsOff();
    if (!signing.SignAllButLast() || !signing.SignLast())
        return false;
    signing.LetPlacementsGo();
    return true;
}
