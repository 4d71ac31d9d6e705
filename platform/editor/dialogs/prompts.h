// The editor's small modal questions. They stand over the main window. [UI thread]

#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace editor {

// A name as messages show it.
std::wstring Quoted(const std::wstring& name);

// Takes the user's entry, or refuses it, and the prompt then stays open.
using EntryCheck = std::function<bool(const std::wstring& entry)>;

// False when the user cancels.
bool AskForPassword(const std::wstring& documentName, EntryCheck accept);
bool AskForLineOfText(EntryCheck accept);

// Empty when the user cancels.
std::filesystem::path ChoosePdfToOpen();
std::filesystem::path ChoosePdfToSave(const std::filesystem::path& suggestion);

} // namespace editor
