// What a signed save leaves behind besides the signed file: the marker that tells which service
// signed a document, and the record of the envelope of a signing that has not been finished. The
// record is kept in the preferences, Base64 of compact JSON, so that the next signed save carries
// on with the same envelope; a counter bounds how often an upload is tried again. [UI thread,
// except where a function says otherwise]

#pragma once

#include "platform/sdk/pdf_document.h"

#include <optional>
#include <string>

inline constexpr wchar_t kPrefTxnId[] = L"VelmorSignTxnID";
inline constexpr wchar_t kPrefTxnFailTimes[] = L"TxnIdFailTimes";
// A stored record is forgotten at the failure after this many.
inline constexpr int kMaxTxnFailTimes = 3;

// The identifiers of one signing's envelope.
struct SignTxnInfo {
    std::wstring documentID;
    std::wstring envelopeID;
    // "true" when the service keeps the signed document, which is then uploaded.
    std::wstring IfUploadDoc = L"true";

    bool operator==(const SignTxnInfo&) const = default;
};

// Writes /AcroForm /VelmorSign with the service's endpoint, unless the form has one already.
void EnsureDocSignMarker(HostPdfDoc pdf, const std::wstring& endpoint);

// The compact JSON of the record; nothing when one of its three texts is empty. [any thread]
std::optional<std::string> WriteTxnInfo(const SignTxnInfo& info);
// Nothing when the text is no JSON object, or lacks the document or the envelope. [any thread]
std::optional<SignTxnInfo> ParseTxnInfo(std::string_view bytes);

// The stored record's bytes; empty when there is none. [any thread]
std::string LoadTxnID();
// Null forgets the stored record and sets the counter back; the counter is left alone otherwise.
void StoreTxnID(const std::string* bytes);
// After a failed upload or closing step: counts the failure, and forgets the record once it has
// failed too often.
void CountTxnFailure();
