// Where signatures are kept; docs/stored-formats.md describes the files. [any thread]
//
// Signatures without a password are pages of one shared file, the "current" file. A protected
// signature has a file of its own, whose password the folder's index file keeps.

#pragma once

#include <mutex>
#include <string>
#include <vector>

inline constexpr wchar_t kUserSignFolderName[] = L"UserSign\\";
inline constexpr wchar_t kIndexFileName[] = L"Signature List.pdf";

// Every operation of the store that changes a file holds this lock.
[[nodiscard]] std::unique_lock<std::recursive_mutex> LockSignatureStore();

// The service list's base folder, ending in a separator. Logs the host's data folder.
std::wstring GetServiceSignFolder();

// The folder of a list's files, ending in a separator and made when it is missing. Empty when it
// cannot be made.
std::wstring GetUserSignFolder(bool inkora);

// A free name for a new signature file; empty without a folder.
std::wstring MakeUserSignTempPath(bool inkora);
bool IsSignatureFileNameOfOurs(const std::wstring& name);

// The names of the folder's "*.pdf" files, the index among them, sorted.
std::vector<std::wstring> ListPdfFiles(const std::wstring& folder);

// The file that new unprotected signatures join; empty when there is none yet.
std::wstring GetCurrentSignFilePath();
void SetCurrentSignFilePath(const std::wstring& path);

// Failures are ignored.
void DeleteFiles(const std::vector<std::wstring>& paths);
