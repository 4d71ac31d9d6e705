/*
 * Prepares the folders and environment variables of one profile. The variables belong to the whole
 * process, so the profile constructed last determines them.
 */
#include "platform/editor/core/profile.h"

#include "platform/editor/core/crypt.h"
#include "platform/editor/core/strings.h"

#include <windows.h>

namespace editor {

// The key depends on the absolute path alone, so the same folder finds it again. Eight bytes of
// the hash become 16 hex digits.
Profile::Profile(const std::filesystem::path& root)
    : folder(std::filesystem::absolute(root).make_preferred()),
      registryKey(L"Software\\Velmor\\Editor\\" +
                  FromUtf8(ToHex(Sha256(ToUtf8(folder.native())).substr(0, 8))))
{
    for (const auto& needed : {dataFolder, tempFolder, desktopFolder})
        std::filesystem::create_directories(needed);
    SetEnvironmentVariableW(L"TMP", tempFolder.c_str());
    SetEnvironmentVariableW(L"TEMP", tempFolder.c_str());
    // scripts/wine.reg makes the shell's desktop folder follow this variable.
    SetEnvironmentVariableW(L"VELMOR_DESKTOP", desktopFolder.c_str());
}

} // namespace editor
