// Stores one part of a signature as a page in the signature folder, and makes the object for it.
//
// Build the full signature, then its initials, inside one StoreTransaction, and give that up when
// either fails. Nothing here shows a dialog or changes the list or the edited item's objects, and
// the source file is left as it is, so a failed save can be tried again. [UI thread]

#pragma once

#include "creation/signature_options.h"
#include "store/signature_item.h"

#include <string>

struct SignatureTarget {
    SignaturePart part = SignaturePart::Full;
    SignatureOptions options{};
    bool serviceMode = true;
    // The item that the new one will replace; null for a new signature.
    const SignatureItem* editedItem = nullptr;
    // For initials: the full signature that was just built, if any. Protected ones join its file.
    HostSignObj fullSignature = nullptr;
};

struct BuiltSignature {
    enum class Outcome { Failed, Empty, Stored };

    Outcome outcome = Outcome::Failed;
    // Only with Outcome::Stored.
    HostSignObjGuard object{};
    // The new page has taken the place of the edited item's page for this part. Otherwise that
    // page, if there is one, is still stored and is the caller's to remove.
    bool replacedInPlace = false;
};

// From an unprotected PDF file of one page.
BuiltSignature CreateSignatureObject(const std::wstring& pdfPath, const SignatureTarget& target);

// From a picture file, such as a canvas's PNG. One that cannot be read is a failure.
BuiltSignature CreateSignatureObjectFromImage(const std::wstring& imagePath,
                                              const SignatureTarget& target);
