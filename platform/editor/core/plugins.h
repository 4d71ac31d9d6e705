// The plug-ins: libraries that the editor loads and takes through their life, and the editor's own
// built-in ones, which only publish a table. [UI thread]

#pragma once

#include "platform/editor/core/operations.h"
#include "platform/sdk/handshake.h"

#include <windows.h>

#include <filesystem>
#include <list>
#include <set>
#include <string>

namespace editor {

// A plug-in that has shaken hands, with what it told the editor.
struct Plugin {
    std::string internalName;
    std::wstring displayName;
    FrameCallbacks frameCallbacks;
    HostLifeCallback exportTables = nullptr;
    HostLifeCallback importTables = nullptr;
    HostLifeCallback init = nullptr;
    HostLifeCallback unload = nullptr;

    enum class State { Introduced, Active, Inert, Unloaded };
    State state = State::Introduced;
};

// Defining one of these as a constant adds the plug-in to the editor.
struct BuiltInPlugin {
    enum class Start { WithEditor, OnDemand };
    BuiltInPlugin(const char* internalName, Start start, void (*publishTables)());
};

class Plugins {
public:
    // Set-up and handshake. Null when the file is no plug-in or refuses either.
    Plugin* Load(const std::filesystem::path& file);
    Plugin* Introduce(HostPluginMain main);
    // Loads every ".vpi" file of the folder and returns those that could not be loaded.
    std::vector<std::filesystem::path> LoadFolder(const std::filesystem::path& folder);

    // All newly introduced plug-ins export, then all import, then each is initialised.
    void Start();
    void Unload();
    void FreeLibraries();

    // Asks the active plug-ins for their ribbons.
    void NotifyFrameCreated(HostFrame frame);

    void StartBuiltIns();
    // True when the built-in plug-in runs afterwards.
    bool StartBuiltIn(const std::string& internalName);

private:
    using Library = std::unique_ptr<HINSTANCE__, decltype(&FreeLibrary)>;

    std::list<Plugin> m_plugins;
    std::list<Library> m_libraries;
    std::set<std::string> m_startedBuiltIns;
};

} // namespace editor
