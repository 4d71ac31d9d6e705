// Dictionaries inside a PDF dictionary. [any thread]

#pragma once

#include "platform/sdk/pdf_objects.h"

// Whatever else stands under the key is replaced. Null when `dict` is null or cannot be changed.
inline HostPdfDict GetOrCreatePdfDict(HostPdfDict dict, const char* key)
{
    const HostPdfDict existing = HostPdfDictGetDict(dict, key);
    if (existing || !dict)
        return existing;
    return HostPdfObjGetDict(HostPdfDictSetNewElement(dict, key, kPdfObjDict));
}
