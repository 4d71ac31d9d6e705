// The entries of the table that the plug-in publishes, through which the host's save path asks
// about placed signatures and starts the signed save. Each answers safely while the plug-in is not
// active. [UI thread]

#include "platform/sdk/digital_signature.h"
#include "platform/sdk/strings.h"
#include "platform/sdk/velmor_sign_table.h"
#include "plugin/app/app.h"
#include "plugin/base/host_callback.h"
#include "plugin/entry/records.h"
#include "signing/save_busy.h"
#include "signing/save_manager.h"
#include "signing/sign_annot.h"
#include "signing/sign_manager.h"

#include <string_view>

namespace {

constexpr char kInitialsToolName[] = "QSInitialSignature Tool";
constexpr char kFullToolName[] = "QSFullSignature Tool";
constexpr char kSubtypeKey[] = "VelmorSignSubtype";

// Also the gate for HftRegisterSignatureHandler and HftDoSave. A null document or a missing
// manager answers 0.
int HftDocHasSignFields(HostDoc doc)
{
    return doc && theApp.m_pSignMgr && theApp.m_pSignMgr->HasPlacedSignatures(doc);
}

int HftIsSignAnnot(HostViewAnnot annot)
{
    return IsSignAnnot(annot);
}

int HftIsSignToolName(const char* toolName)
{
    // A null name becomes an empty one, because a string_view must not be built from a null
    // pointer.
    const std::string_view name = toolName ? toolName : "";
    return name == kSignToolName || name == kInitialsToolName || name == kFullToolName;
}

// An /AP /N stream without /Resources; a missing appearance does not count.
bool AppearanceLacksResources(HostPdfDict annot)
{
    const HostPdfDict appearances = HostPdfDictGetDict(annot, "AP");
    const HostPdfDict normal = appearances ? HostPdfDictGetDict(appearances, "N") : nullptr;
    return normal && !HostPdfDictGetDict(normal, "Resources");
}

// The initials tool and kSignToolName share one subtype, so the appearance tells them apart. An
// annotation of subtype VelmorSignIS whose /N stream has /Resources answers 1 for kSignToolName
// and 0 for the initials tool; without /Resources it is the other way round. With no appearance at
// all, it belongs to kSignToolName.
int HftIsAnnotOfTool(const char* toolName, HostPdfDict annot)
{
    if (!annot)
        return 0;
    const std::string_view name = toolName ? toolName : "";
    std::string_view expected;
    bool condition = true;
    if (name == kInitialsToolName) {
        expected = "VelmorSignIS";
        condition = AppearanceLacksResources(annot);
    } else if (name == kFullToolName) {
        expected = "VelmorSignFS";
        condition = AppearanceLacksResources(annot);
    } else if (name == kSignToolName) {
        expected = "VelmorSignIS";
        condition = !AppearanceLacksResources(annot);
    }
    // The appearance has already ruled the tool out, so the subtype need not be read.
    if (!condition)
        return 0;
    HostByteStringGuard subtype;
    HostPdfDictGetString(annot, kSubtypeKey, subtype.put());
    return subtype.view() == expected;
}

// Answers 0 only when the signature table cannot be found even after loading its component. It
// answers 1 when there is nothing to register: no manager, a document that is not the active one
// or has no placed signatures, a signed save in progress, or a handler registered earlier.
int HftRegisterSignatureHandler(HostDoc doc)
{
    if (!theApp.m_pSignMgr || !doc || doc != HostAppGetActiveDoc() || !HftDocHasSignFields(doc) ||
        g_bSignedSaveBusy || CVelmorSignSaveMgr::GetInstance()->IsSigning() ||
        theApp.m_bSignHandlerRegistered)
        return 1;
    HostHft table = HostHftFind(kSignatureTableName, kSignatureTableVersion);
    if (!table) {
        // The host starts its digital-signature component only when it is first needed.
        HostPluginLoad(kSignaturePluginName);
        table = HostHftFind(kSignatureTableName, kSignatureTableVersion);
    }
    if (!table)
        return 0;
    // A refused registration leaves the flag false, so the next call tries again. The host still
    // gets 1.
    theApp.m_bSignHandlerRegistered =
        SignatureExtRegisterHandler(table, theApp.m_pSignHandlerCallbacks.get()) != 0;
    return 1;
}

// Saves the active document, and answers 0 without saving when there is no manager, no document or
// no placed signature in it.
int HftDoSave(const wchar_t* savePath, int showProgress)
{
    if (!theApp.m_pSignMgr)
        return 0;
    WriteLog(L"CVelmorSignMgr::DoSave Begin");
    const HostDoc doc = HostAppGetActiveDoc();
    if (!doc) {
        WriteLog(L"CVelmorSignSaveMgr::DoSave End doc nullptr");
        WriteLog(L"CVelmorSignSaveMgr::DoSave End");
        return 0;
    }
    if (!HftDocHasSignFields(doc)) {
        WriteLog(L"CVelmorSignSaveMgr::DoSave End doc not VelmorSign Field");
        WriteLog(L"CVelmorSignSaveMgr::DoSave End");
        return 0;
    }
    CVelmorSignSaveMgr& save = *CVelmorSignSaveMgr::GetInstance();
    const int result = save.DoSave(doc, savePath, showProgress != 0, save.m_bReopen);
    // The reopen choice holds for one save. After HftSetSaveFlag with 0, the next save that gets
    // this far runs without reopening, and the one after it reopens again. The early returns above
    // leave the choice in place.
    save.m_bReopen = true;
    WriteLog(L"CVelmorSignSaveMgr::DoSave End");
    return result;
}

void HftSetSaveFlag(void*, int reopen)
{
    if (theApp.m_pSignMgr)
        CVelmorSignSaveMgr::GetInstance()->m_bReopen = reopen != 0;
}

// The index and the signature both come from the table's own descriptor, so they cannot be mixed
// up between entries.
template <auto Function, int Index, class Signature>
void SetEntry(HostHft table, HostTableEntry<Index, Signature>)
{
    // The typed pointer makes the compiler check the callback against the entry's signature. The
    // cast below would accept any function, so passing the callback straight to it would lose that
    // check.
    Signature* const entry = HostCallback<Function>;
    HostHftSetEntry(table, Index, reinterpret_cast<HostFunction>(entry));
}

const char* HandlerGetName()
{
    return "VelmorSign3StandardHandler";
}

// A signature buffer handed out here is released through HandlerFreeBuffer, so the two must stay a
// pair.
int HandlerSign(void*, const uint8_t* data, uint32_t length, uint8_t** signature,
                uint32_t* signatureLength)
{
    return CVelmorSignSaveMgr::GetInstance()->SignForHost(data, length, signature, signatureLength);
}

// Stands in each handler slot that the plug-in does not implement. It takes no arguments, as its
// answer depends on none.
int HandlerUnsupported()
{
    return kSignHandlerUnsupported;
}

void HandlerFreeBuffer(void*, uint8_t** signature)
{
    CVelmorSignSaveMgr::FreeHostBuffer(signature);
}

int HandlerRemovePending(void*, HostPdfDict signatureDict)
{
    return CVelmorSignSaveMgr::GetInstance()->RemovePending(signatureDict);
}

} // namespace

void FillOwnTable(HostHft table)
{
    SetEntry<HftDocHasSignFields>(table, VelmorSignExtDocHasSignFields);
    SetEntry<HftIsSignAnnot>(table, VelmorSignExtIsSignAnnot);
    SetEntry<HftIsSignToolName>(table, VelmorSignExtIsSignToolName);
    SetEntry<HftIsAnnotOfTool>(table, VelmorSignExtIsAnnotOfTool);
    SetEntry<HftRegisterSignatureHandler>(table, VelmorSignExtRegisterHandler);
    SetEntry<HftDoSave>(table, VelmorSignExtDoSave);
    SetEntry<HftSetSaveFlag>(table, VelmorSignExtSetSaveFlag);
}

// HftRegisterSignatureHandler hands the host a record of this type. Slots 4 to 8 and slot 11 get
// the unsupported answer, so that the host finds a function there and not an empty slot.
SignatureHandlerCallbacks MakeSignatureHandlerCallbacks()
{
    SignatureHandlerCallbacks record;
    record.GetName = HostCallback<HandlerGetName>;
    record.Sign = HostCallback<HandlerSign, kSignHandlerFailed>;
    for (auto& slot : record.slots4To8)
        slot = HostCallback<HandlerUnsupported, kSignHandlerUnsupported>;
    record.FreeBuffer = HostCallback<HandlerFreeBuffer>;
    record.RemovePending = HostCallback<HandlerRemovePending, kSignHandlerUnsupported>;
    record.slot11 = HostCallback<HandlerUnsupported, kSignHandlerUnsupported>;
    return record;
}
