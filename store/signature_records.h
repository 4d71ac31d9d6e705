// Writing what an item knows about itself into the records of its pages. [any thread]

#pragma once

#include "store/signature_item.h"

// Writes both records and pairs them under a new key. On failure the file is as it was. An item
// that is to be discarded is left alone, which counts as success.
[[nodiscard]] bool SaveSignatureItemToFile(const SignatureItem& item);

// Changes nothing but the "Default" flag, and not in the item itself.
[[nodiscard]] bool SaveSignatureDefaultFlag(const SignatureItem& item, bool isDefault);
