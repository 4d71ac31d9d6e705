/*
 * Asks the host about a document's size, access, mode and encryption, and reduces each answer to
 * yes or no.
 */
#include "plugin/base/document_checks.h"

#include "plugin/base/files.h"

namespace {

bool IsInRestrictedMode(HostDoc doc)
{
    const int mode = HostDocGetMode(doc);
    return mode >= kDocModeFirstRestricted && mode <= kDocModeLastRestricted;
}

bool IsRightsManaged(HostDoc doc)
{
    if (!HostDocIsEncrypted(doc))
        return false;
    HostWideStringGuard handler;
    HostDocGetSecurityHandlerName(doc, handler.put());
    // The handler's name is compared without regard to case.
    return _wcsicmp(handler.str().c_str(), L"RMS Encryption") == 0;
}

} // namespace

bool IsFileSizeAllowed(HostDoc doc)
{
    HostWideStringGuard path;
    HostDocGetFilePath(doc, path.put());
    // The limit itself passes: 20971520 bytes are allowed, one more is not.
    return GetFileSizeOf(path.str()).value_or(0) <= kMaxSignedFileSize;
}

bool CanAnnotateDocument(HostDoc doc)
{
    return HostDocIsReadOnly(doc) != kDocReadOnly &&
           HostDocHasPermission(doc, kPermissionModifyAnnots);
}

bool CanSignActiveDocument()
{
    const HostDoc doc = HostAppGetActiveDoc();
    if (!doc || !HostDocCanCreateAnnot(doc, "Stamp"))
        return false;
    // The permission is asked only of a document that is not read-only; a read-only one goes
    // straight on to the tests of mode and encryption.
    if (HostDocIsReadOnly(doc) != kDocReadOnly &&
        !HostDocHasPermission(doc, kPermissionModifyAnnots))
        return false;
    return !IsInRestrictedMode(doc) && !IsRightsManaged(doc);
}
