// Signature files written without the plug-in, for tests that begin with signatures in the folder,
// and read without it, for tests that judge what the plug-in left there.
//
// Every picture is an "L" in one colour: a bar down the left edge and one along the bottom, so a
// test can tell whose it is and which way up. A signature's is 300 by 100, its initials' 100 by
// 100.

#pragma once

#include "platform/editor/core/profile.h"
#include "platform/editor/graphics/bitmap.h"
#include "tests/support/files.h"

#include <vector>

namespace test {

inline constexpr HostArgb kRedInk = 0xFFFF0000;
inline constexpr HostArgb kGreenInk = 0xFF00FF00;
inline constexpr HostArgb kBlueInk = 0xFF0000FF;

struct StoredSignature {
    HostArgb ink = kBlueInk;
    // As a page's record spells it: "Type", "Draw", "Import", "Paste" or "Online".
    std::string method = "Type";
    bool hasInitials = true;
    bool isDefault = false;
    int order = 0;
};

// One page as it is to stand in the file, for files that are not in order.
struct StoredPage {
    StoredSignature signature;
    bool isInitials = false;
    // The entries of the plug-in's record, in PDF syntax; without any there is no record.
    std::string record;
    std::string privateData;
};

// The service list's folder in the profile; it is made when missing.
Path SignatureFolder(const editor::Profile& profile);

editor::Bitmap SignaturePicture(HostArgb ink, bool initials = false);
// The colour of the left bar, or 0 when the picture has none.
HostArgb InkOf(HostBitmap picture);

std::vector<StoredPage> PagesOf(const std::vector<StoredSignature>& signatures);
Path WriteSignaturePages(const Path& file, const std::vector<StoredPage>& pages,
                         const std::string& password = {});

// The shared file, with the signatures in this order.
Path StoreSignatures(const editor::Profile& profile, std::vector<StoredSignature> signatures);

// A protected file of its own, entered in the index. This sets the profile's LocalKeyText.
Path StoreProtectedSignature(editor::Profile& profile, const StoredSignature& signature,
                             const std::string& password);

// How many pages the folder's signature files hold, the index aside, and how many of them lack the
// record that makes a page part of a signature; as qpdf reads them.
struct FolderPages {
    int pages = 0;
    int withoutRecord = 0;
};
FolderPages CountSignaturePages(const Path& folder);

} // namespace test
