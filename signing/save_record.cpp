/*
 * Puts a marker dictionary into a document's AcroForm, and keeps the identifiers of a signing as a
 * text record in the host's preferences beside a failure counter. WriteTxnInfo and ParseTxnInfo
 * only convert between the structure and JSON; LoadTxnID, StoreTxnID and CountTxnFailure handle
 * the preferences and treat the record as plain bytes. An empty stored string means that there is
 * no record, and forgetting a record sets its counter back in the same call.
 */
#include "signing/save_record.h"

#include "platform/sdk/pdf_objects.h"
#include "platform/sdk/preferences.h"
#include "platform/sdk/strings.h"
#include "plugin/base/encoding.h"
#include "plugin/base/json.h"
#include "plugin/base/preferences.h"
#include "plugin/base/text.h"

#include <json/reader.h>

namespace {

constexpr char kMarkerKey[] = "VelmorSign";

HostPdfDict EnsureAcroForm(HostPdfDoc pdf, HostPdfDict catalog)
{
    if (const HostPdfDict form = HostPdfDictGetDict(catalog, "AcroForm"))
        return form;
    HostPdfDictGuard created(HostPdfDictNew());
    const HostPdfDict form = created.get();
    // release() hands the object to the document, so the plain handle had to be read from the
    // guard before this line.
    const int number = HostPdfDocAddIndirect(pdf, created.release());
    if (number <= 0)
        return nullptr;
    HostPdfDictSetReference(catalog, "AcroForm", pdf, number);
    return form;
}

} // namespace

void EnsureDocSignMarker(HostPdfDoc pdf, const std::wstring& endpoint)
{
    const HostPdfDict catalog = pdf ? HostPdfDocGetRoot(pdf) : nullptr;
    if (!catalog)
        return;
    const HostPdfDict form = EnsureAcroForm(pdf, catalog);
    // An entry already under the key is kept whatever it holds, so a second call changes nothing
    // and the first endpoint stays.
    if (!form || HostPdfDictGetRawElement(form, kMarkerKey))
        return;
    HostPdfDictGuard marker(HostPdfDictNew());
    HostPdfDictSetString(marker.get(), "VelmorSignEndpoint",
                         HostByteStringGuard(WStringToUtf8(endpoint)).get());
    HostPdfDictSetInteger(marker.get(), "VelmorSignVersion", 1);
    HostPdfDictSetElement(form, kMarkerKey, marker.release(), pdf);
}

std::optional<std::string> WriteTxnInfo(const SignTxnInfo& info)
{
    if (info.documentID.empty() || info.envelopeID.empty() || info.IfUploadDoc.empty())
        return std::nullopt;
    Json::Value record(Json::objectValue);
    record["documentID"] = WStringToUtf8(info.documentID);
    record["envelopeID"] = WStringToUtf8(info.envelopeID);
    record["IfUploadDoc"] = WStringToUtf8(info.IfUploadDoc);
    std::string text = WriteCompactJson(record);
    // One line break at the end, if the writer leaves one, is cut so that the text ends with the
    // object itself.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::optional<SignTxnInfo> ParseTxnInfo(std::string_view bytes)
{
    // The text ends at the first NUL, so nothing behind a terminator reaches the parser; without a
    // NUL, find gives npos and substr keeps everything.
    bytes = bytes.substr(0, bytes.find('\0'));
    const JsonView record = JsonView::ParseObject(bytes);
    SignTxnInfo info{record["documentID"].Text(), record["envelopeID"].Text(),
                     record["IfUploadDoc"].Text()};
    // A record that does not read as it was written counts as none.
    if (!record.IsSound() || info.documentID.empty() || info.envelopeID.empty())
        return std::nullopt;
    return info;
}

std::string LoadTxnID()
{
    const std::wstring stored = GetPrefString(kPrefSection, kPrefTxnId);
    return stored.empty() ? std::string() : DecodeBase64(stored);
}

void StoreTxnID(const std::string* bytes)
{
    if (!bytes) {
        HostAppPrefSetString(kPrefSection, kPrefTxnId, L"");
        HostAppPrefSetInt(kPrefSection, kPrefTxnFailTimes, 0);
        return;
    }
    // The counter must stay as it is here: UploadSignedFileWithRetry stores the same record again
    // before it counts each failed upload, and a reset would keep the limit from being reached.
    HostAppPrefSetString(kPrefSection, kPrefTxnId, EncodeBase64(*bytes).c_str());
}

void CountTxnFailure()
{
    // With no record there is nothing to count against, so the next record starts from 0.
    if (GetPrefString(kPrefSection, kPrefTxnId).empty()) {
        HostAppPrefSetInt(kPrefSection, kPrefTxnFailTimes, 0);
        return;
    }
    const int failures = HostAppPrefGetInt(kPrefSection, kPrefTxnFailTimes);
    // With a limit of 3, the first three failures raise the counter from 0 to 3; the fourth finds
    // 3 and clears record and counter together.
    if (failures < kMaxTxnFailTimes)
        HostAppPrefSetInt(kPrefSection, kPrefTxnFailTimes, failures + 1);
    else
        StoreTxnID(nullptr);
}
