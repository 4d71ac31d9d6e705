// The index file of a signature folder: one blank page for each protected signature file, named
// after that file and holding its password in encrypted form. [any thread]

#pragma once

#include "platform/sdk/sign_obj.h"

#include <map>
#include <string>

// From a signature file's name, with its extension, to its password in UTF-8.
using SignaturePasswords = std::map<std::wstring, std::string>;

// Empty when the index is missing or cannot be read.
SignaturePasswords ReadSignatureListPasswords(const std::wstring& indexPath);

// Enters a file at that page of the index. An index that is only out of reach fails this; a
// damaged one is kept as "Signature List.*.damaged" and a new one begun.
[[nodiscard]] bool AddSignatureToList(const std::wstring& signatureFile,
                                      const std::string& password, int pageIndex, bool inkora);

// Removes the entry of the object's file. Succeeds too when there is none.
[[nodiscard]] bool RemoveSignatureFromList(HostSignObj object, bool inkora);
