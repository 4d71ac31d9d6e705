// Adding pages to the signature files and taking them out. Each call replaces a file whole or not
// at all; hold a StoreTransaction around calls that belong together. [any thread, unless noted]

#pragma once

#include "store/signature_item.h"

#include <optional>
#include <vector>

inline constexpr int kAppendPages = -1;

// -1 when the file does not open without a password.
int GetPdfLastPageIndex(const std::wstring& path);

// Merges the later files, which must be unprotected, into the first and deletes them. Their pages
// are appended, unless `pageIndex` names a page of the target: a source's first page then replaces
// that one. Sources that do not open are skipped; without any other, the merge fails.
[[nodiscard]] bool MergeIntoSignatureList(const std::vector<std::wstring>& paths,
                                          const std::wstring& password, int pageIndex);

// Adds the picture as a page of the current signature file, which it begins when there is none,
// and points the object at that page. On failure the page is taken out again.
[[nodiscard]] bool ImportSignatureImage(HostBitmap picture, HostSignObj object);

// Pages that have left a file: the higher index, then the lower one; -1 for none.
struct RemovedPages {
    std::wstring path;
    int first = -1;
    int second = -1;
};

// Deletes one page or two of one file; either object may be null.
[[nodiscard]] std::optional<RemovedPages> DeleteSignaturePages(HostSignObj a, HostSignObj b);

// Takes a signature off the disk: its pages of a shared file, or its protected file with that
// file's entry in the index.
[[nodiscard]] std::optional<RemovedPages> RemoveStoredSignature(const SignatureItem& item);

// Moves the object's page index down past the removed pages of its file; null does nothing.
void MoveDownBehind(HostSignObj object, const RemovedPages& removed);
// Moves down the page indices of the list's items that lay behind the removed pages. Every removal
// is followed by this, once it is committed and the list holds the items that remain. [UI thread]
void RenumberSignPagesAfterRemoval(const RemovedPages& removed);
// The same for one page or two of the file at `path`, given in either order; -1 for none.
void RenumberSignPagesAfterRemoval(const std::wstring& path, int first, int second);
