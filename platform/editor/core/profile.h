// One user's state, all of it under one folder.

#pragma once

#include "platform/editor/core/value_store.h"

#include <filesystem>
#include <string>

namespace editor {

struct Profile {
    // Makes the folders that are missing, and points the process's temporary folder and desktop
    // at them. Throws when a folder cannot be made.
    explicit Profile(const std::filesystem::path& root);

    const std::filesystem::path folder;
    const std::filesystem::path dataFolder = folder / L"data";
    const std::filesystem::path tempFolder = folder / L"temp";
    const std::filesystem::path desktopFolder = folder / L"desktop";
    // Below HKEY_CURRENT_USER, and different for every profile.
    const std::wstring registryKey;

    ValueStore preferences{folder / L"preferences.ini"};
    // A policy's attribute is the key of the section "SECTION\POLICY".
    ValueStore policy{folder / L"policy.ini"};
};

} // namespace editor
