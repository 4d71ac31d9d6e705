// A document that is being signed in ink takes none of our signatures. [UI thread]

#pragma once

#include "platform/sdk/ink_signature.h"

// With `report`, the ink-signature feature hears of the attempt.
inline bool HasInkSignatureConflict(HostDoc doc, bool report)
{
    const HostHft table = HostHftFind(kInkSignatureTableName, kInkSignatureTableVersion);
    if (!table || !InkSignatureHoldsDoc(table, doc))
        return false;
    if (report)
        InkSignatureNotifyConflict(table, doc);
    return true;
}
