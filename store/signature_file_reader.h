// Turns the pages of one signature file into items. [any thread]

#pragma once

#include "store/signature_item.h"

#include <memory>
#include <vector>

struct SignatureFileContent {
    // Each has its full signature. None when the file does not open, or holds initials that belong
    // to no full signature.
    std::vector<std::unique_ptr<SignatureItem>> items;
    // Every page is part of an item. Reading stops at the first page without a record.
    bool isWhollyOurs = false;
};

SignatureFileContent LoadSignatureFile(const std::wstring& path, const std::string& password);
