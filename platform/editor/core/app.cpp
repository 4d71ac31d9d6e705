/*
 * Answers a plug-in's questions about the running application: its name, edition and mode, its
 * language and reading direction, and where its data lives. The names and the version are
 * constants. The rest is read from the current Editor's options and profile at each call, so an
 * Editor must exist by then or Editor::Current throws. Texts are assigned to the string handle
 * that the caller passes in.
 */
#include "platform/sdk/app.h"
#include "platform/editor/core/editor.h"
#include "platform/editor/core/identity.h"
#include "platform/editor/core/strings.h"

namespace editor {

HOST_IMPLEMENTATION(void, HostAppGetName, (HostWideString * name))
{
    Use(*name) = kEditorName;
}

HOST_IMPLEMENTATION(void, HostAppGetProductName, (HostByteString * name))
{
    Use(*name) = ToUtf8(kEditorName);
}

HOST_IMPLEMENTATION(void, HostAppGetVersion, (HostWideString * version))
{
    Use(*version) = kEditorVersion;
}

HOST_IMPLEMENTATION(void, HostAppGetEdition, (HostByteString * edition))
{
    Use(*edition) = Editor::Current().options.readerEdition ? "Reader" : "Editor";
}

HOST_IMPLEMENTATION(int, HostAppIsEditorEdition, ())
{
    return !Editor::Current().options.readerEdition;
}

HOST_IMPLEMENTATION(int, HostAppIsRestrictedMode, ())
{
    return Editor::Current().options.restrictedMode;
}

HOST_IMPLEMENTATION(void, HostAppGetUILanguage, (HostWideString * code))
{
    Use(*code) = Editor::Current().options.language;
}

HOST_IMPLEMENTATION(void, HostAppGetFolderPath, (HostWideString * folder))
{
    std::wstring path = Editor::Current().profile.dataFolder.wstring();
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    Use(*folder) = path;
}

HOST_IMPLEMENTATION(int, HostAppIsRightToLeft, ())
{
    return Editor::Current().options.rightToLeft;
}

HOST_IMPLEMENTATION(void, HostAppGetDataFolder, (HostWideString * folder))
{
    Use(*folder) = Editor::Current().profile.dataFolder;
}

HOST_IMPLEMENTATION(void, HostAppGetRegistryRoot, (HostWideString * path))
{
    Use(*path) = L"HKEY_CURRENT_USER\\" + Editor::Current().profile.registryKey;
}

} // namespace editor
