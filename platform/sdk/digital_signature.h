// The table of the host's digital-signature component, which makes signature fields and writes the
// signed file, and the handler record through which it gets the signature itself. [UI thread]
//
// One signing goes like this. The caller makes a signature dictionary. It has each field made and
// placed, and gives it /T, /AP and, as /V, that one dictionary. Then it has each field signed, and
// marks the last. If anything fails, it takes the fields back with HostDocFormDiscardNewFields.

#pragma once

#include "platform/sdk/document.h"
#include "platform/sdk/tables.h"
#include "platform/sdk/view.h"

inline constexpr char kSignaturePluginName[] = "VelmorInnerPluginSignature";
inline constexpr char kSignatureTableName[] = "VelmorSignature extension HFT";
inline constexpr int kSignatureTableVersion = 1;
inline constexpr int kSignatureTableSize = 99;

// Texts end in a zero.
struct SignParamBlock {
    wchar_t signerName[128]{};
    uint8_t zero1[1024]{};
    wchar_t reason[512]{};
    uint8_t zero2[2748]{};
    uint32_t lastField = 0;
};
static_assert(sizeof(SignParamBlock) == 5056);
static_assert(offsetof(SignParamBlock, reason) == 1280);
static_assert(offsetof(SignParamBlock, lastField) == 5052);

struct SignFieldBlock {
    HostPdfDoc doc = nullptr;
    int32_t pageIndex = 0;
    uint8_t zero1[16]{};
    wchar_t targetPath[260]{};
    uint8_t zero2[4]{};
    HostPdfDict field = nullptr;
};
static_assert(sizeof(SignFieldBlock) == 560);
static_assert(offsetof(SignFieldBlock, targetPath) == 28);
static_assert(offsetof(SignFieldBlock, field) == 552);

// What a handler's slots answer.
inline constexpr int kSignHandlerDone = 0;
inline constexpr int kSignHandlerFailed = 1;
inline constexpr int kSignHandlerUnsupported = 2;

// The first argument of a callback that has any is the host's own.
struct SignatureHandlerCallbacks {
    using OtherOperation = int (*)();

    HostRecordHeader<SignatureHandlerCallbacks> header;
    HostUnusedSlot slot1{};
    const char* (*GetName)() = nullptr;
    // Gives a detached PKCS#7, in DER, over `data`: the signed byte ranges, joined. It reports its
    // own failure. It dispatches messages while it waits, so the document may have been closed by
    // the time it returns; it then fails.
    int (*Sign)(void*, const uint8_t* data, uint32_t length, uint8_t** signature,
                uint32_t* signatureLength) = nullptr;
    OtherOperation slots4To8[5]{};
    // Takes back what Sign gave, and nulls the pointer.
    void (*FreeBuffer)(void*, uint8_t** signature) = nullptr;
    // The component has written this signature dictionary, and is done with it.
    int (*RemovePending)(void*, HostPdfDict signatureDict) = nullptr;
    OtherOperation slot11{};
    HostUnusedSlot slots12To13[2]{};
};
HOST_RECORD_SIZE(SignatureHandlerCallbacks, 112);
HOST_RECORD_SLOT(SignatureHandlerCallbacks, GetName, 2);
HOST_RECORD_SLOT(SignatureHandlerCallbacks, Sign, 3);
HOST_RECORD_SLOT(SignatureHandlerCallbacks, FreeBuffer, 9);
HOST_RECORD_SLOT(SignatureHandlerCallbacks, RemovePending, 10);
HOST_RECORD_SLOT(SignatureHandlerCallbacks, slot11, 11);

// The handler is called only from inside the two signing entries.
HOST_TABLE_ENTRY(11, int, SignatureExtRegisterHandler, (const SignatureHandlerCallbacks* handler));

// A new signature field without a name, which is also its own widget: an indirect object, listed
// in the document's form, which is made when there is none. Null on failure.
inline constexpr int kSignatureFieldElectronic = 1;
HOST_TABLE_ENTRY(29, HostPdfDict, SignatureExtCreateField, (HostDoc doc, int kind));
// Puts the field's widget on top of that page, to be shown and printed; `rect` is in page space.
HOST_TABLE_ENTRY(30, int, SignatureExtPlaceField,
                 (HostPageView view, HostPdfDict field, const HostFloatRect* rect));

// Signs a field of a shown document. A call without `lastField` only accepts the field, and costs
// next to nothing. The call with it sends OnWillSave, completes the dictionary in /V (its
// /ByteRange is a placeholder, and it has no /Contents), asks the handler once, and writes the file
// at the target path whole or not at all. The document then counts as saved there, so that
// HostDocOpen replaces it with the file.
//
// After a failure the document is still modified and has its old path. The call with `lastField`
// tells the user of a failure that is not the handler's; a call without it fails without a word.
//
// Only the fields that were given are signed: a field that was made and never given goes into the
// file as an empty signature field, without its /V. The fields signed together must share that one
// dictionary. The bytes that the file was read from
// stay at its front, so its earlier signatures stay valid; a file that had to be repaired is
// written whole when it holds no signature, and refused when it does. A PKCS#7 larger than 16 KiB
// fails. A document that has been signed is read again (HostDocOpen) before it can be signed once
// more.
HOST_TABLE_ENTRY(13, uint8_t, SignatureExtSignField,
                 (const SignParamBlock* params, const SignFieldBlock* field));
// The same, for a file that will be given validation information.
HOST_TABLE_ENTRY(97, uint8_t, SignatureExtSignFieldEx,
                 (const SignParamBlock* params, const SignFieldBlock* field, int reserved));

// Adds the certificates of the document's signatures to its /DSS, in memory and silently. Saved by
// appending, the document keeps its signatures valid.
HOST_TABLE_ENTRY(98, int, SignatureExtAddValidationInfo, (HostDoc doc));
