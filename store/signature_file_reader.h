// Turns the pages of one signature file into items. [any thread]

#pragma once

#include "store/signature_item.h"

#include <memory>
#include <vector>

struct SignatureFileContent {
    // Each has its full signature; none when the file does not open. A page without a record, and
    // initials that belong to no full signature, are passed over, and the other pages still read.
    std::vector<std::unique_ptr<SignatureItem>> items;
    // Every page is part of an item: nothing was passed over.
    bool isWhollyOurs = false;
};

SignatureFileContent LoadSignatureFile(const std::wstring& path, const std::string& password);
