/*
 * Takes plug-ins from loading to unloading. A library is asked for its set-up function, which
 * registers a handshake, which in turn hands over the life callbacks; these are stored in a
 * Plugin. Start, NotifyFrameCreated and Unload then act on each Plugin according to its state.
 * Built-in plug-ins skip all this: static constants register them by name, and starting one just
 * publishes its tables. Call Unload before FreeLibraries, because the callbacks point into the
 * libraries.
 */
#include "platform/editor/core/plugins.h"

#include "platform/editor/core/editor.h"
#include "platform/sdk/tables.h"

#include <map>
#include <ranges>

namespace editor {
namespace {

struct BuiltIn {
    BuiltInPlugin::Start start;
    void (*publishTables)();
};

// A local static, so that BuiltInPlugin constants in other source files can register before this
// file's own statics are initialised.
std::map<std::string, BuiltIn>& BuiltIns()
{
    static std::map<std::string, BuiltIn> builtIns;
    return builtIns;
}

// The first reserved word of the set-up and handshake records leads back to this.
struct Introduction {
    Plugin& plugin;
    HostHandshakeFunction handshake = nullptr;
    uint32_t sdkVersion = 0;
};

// The records hold plain function pointers, which cannot capture anything, so each callback finds
// its plug-in through the record it is passed. The template parameter lets both record types share
// this.
Introduction& IntroductionOf(auto* record)
{
    return *static_cast<Introduction*>(record->reserved[0]);
}

template <HostLifeCallback Plugin::*Member>
void SetLifeCallback(HostHandshakeRecord* record, HostLifeCallback callback)
{
    IntroductionOf(record).plugin.*Member = callback;
}

HostSetupRecord MakeSetupRecord(Introduction& introduction)
{
    return {
        .reserved = {&introduction},
        .RegisterHandshake = [](HostSetupRecord* record,
                                auto handshake) { IntroductionOf(record).handshake = handshake; },
        .GetTableManager = [] { return &TableManager(); },
        .GetPluginId =
            [](HostSetupRecord* record) {
                // The id is the address of the Plugin. It stays valid while the plug-in is in
                // m_plugins, since a std::list does not move its elements.
                return reinterpret_cast<HostPluginId>(&IntroductionOf(record).plugin);
            },
        .DeclareSdkVersion = [](HostSetupRecord* record,
                                uint32_t version) { IntroductionOf(record).sdkVersion = version; },
    };
}

HostHandshakeRecord MakeHandshakeRecord(Introduction& introduction)
{
    return {
        .reserved = {&introduction},
        .SetNames =
            [](HostHandshakeRecord* record, const char* internalName, const wchar_t* displayName) {
                IntroductionOf(record).plugin.internalName = internalName;
                IntroductionOf(record).plugin.displayName = displayName;
            },
        .SetExportCallback = SetLifeCallback<&Plugin::exportTables>,
        .SetImportCallback = SetLifeCallback<&Plugin::importTables>,
        .SetInitCallback = SetLifeCallback<&Plugin::init>,
        .SetFrameCallbacks =
            [](HostHandshakeRecord* record, const FrameCallbacks* callbacks) {
                // A structure of another size has a different layout and is ignored. The handshake
                // goes on, and the plug-in simply gets no frame notifications.
                if (callbacks->header.size == sizeof *callbacks)
                    IntroductionOf(record).plugin.frameCallbacks = *callbacks;
            },
        .SetUnloadCallback = SetLifeCallback<&Plugin::unload>,
    };
}

// Both records and the introduction live on this stack frame, so a plug-in may use them only
// during the calls made here. What must last is written to the Plugin.
bool ShakeHands(HostPluginMain main, Plugin& plugin)
{
    uint32_t version = 0;
    HostSetupFunction setup = nullptr;
    if (!main(&version, &setup) || version != kHostHandshakeVersion || !setup)
        return false;

    Introduction introduction{plugin};
    HostSetupRecord setupRecord = MakeSetupRecord(introduction);
    // The set-up call must have registered a handshake and declared exactly this SDK version; a
    // version left at 0 counts as undeclared.
    if (!setup(version, &setupRecord) || !introduction.handshake ||
        introduction.sdkVersion != kHostSdkVersion)
        return false;

    HostHandshakeRecord handshakeRecord = MakeHandshakeRecord(introduction);
    return introduction.handshake(version, &handshakeRecord);
}

} // namespace

BuiltInPlugin::BuiltInPlugin(const char* internalName, Start start, void (*publishTables)())
{
    BuiltIns().emplace(internalName, BuiltIn{start, publishTables});
}

Plugin* Plugins::Load(const std::filesystem::path& file)
{
    Library library(LoadLibraryW(file.c_str()), FreeLibrary);
    const auto main = reinterpret_cast<HostFunction>(
        library ? GetProcAddress(library.get(), "PlugInMain") : nullptr);
    Plugin* plugin = main ? Introduce(reinterpret_cast<HostPluginMain>(main)) : nullptr;
    // On failure the library is freed on return instead. By then Introduce has already dropped the
    // Plugin whose callbacks could point into it.
    if (plugin)
        m_libraries.push_back(std::move(library));
    return plugin;
}

Plugin* Plugins::Introduce(HostPluginMain main)
{
    // The entry is added before the handshake because the callbacks write straight into it and its
    // address serves as the id. A refusal takes it out again.
    if (ShakeHands(main, m_plugins.emplace_back()))
        return &m_plugins.back();
    m_plugins.pop_back();
    return nullptr;
}

std::vector<std::filesystem::path> Plugins::LoadFolder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> refused;
    std::error_code noFolder;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, so nothing is reported as refused.
    for (const auto& entry : std::filesystem::directory_iterator(folder, noFolder)) {
        if (entry.path().extension() == L".vpi" && !Load(entry.path()))
            refused.push_back(entry.path());
    }
    return refused;
}

// Plug-ins that were started earlier are passed over, so this can be called again after further
// loads. One without an init callback, or whose init returns 0, becomes Inert: it gets no frame
// notifications but is still told to unload.
void Plugins::Start()
{
    auto introduced = m_plugins | std::views::filter([](const Plugin& plugin) {
                          return plugin.state == Plugin::State::Introduced;
                      });
    // A plug-in that misses a table it wanted may still be of use, so these results are not heeded.
    for (const auto phase : {&Plugin::exportTables, &Plugin::importTables}) {
        for (const Plugin& plugin : introduced) {
            if (plugin.*phase)
                (plugin.*phase)();
        }
    }
    for (Plugin& plugin : introduced)
        plugin.state = plugin.init && plugin.init() ? Plugin::State::Active : Plugin::State::Inert;
}

void Plugins::Unload()
{
    // Last loaded goes first, so a plug-in is unloaded before those that were loaded ahead of it
    // and whose tables it may use.
    for (Plugin& plugin : m_plugins | std::views::reverse) {
        const bool started =
            plugin.state == Plugin::State::Active || plugin.state == Plugin::State::Inert;
        // Set before the callback runs, so that a repeated or nested Unload does not call it
        // twice.
        plugin.state = Plugin::State::Unloaded;
        if (started && plugin.unload)
            plugin.unload();
    }
}

// The entries in m_plugins remain, with callbacks into freed code; their Unloaded state is what
// keeps the other methods from calling them.
void Plugins::FreeLibraries()
{
    m_libraries.clear();
}

void Plugins::NotifyFrameCreated(HostFrame frame)
{
    for (const Plugin& plugin : m_plugins) {
        if (plugin.state == Plugin::State::Active && plugin.frameCallbacks.OnFrameWindowCreated)
            plugin.frameCallbacks.OnFrameWindowCreated(frame);
    }
}

void Plugins::StartBuiltIns()
{
    for (const auto& [name, builtIn] : BuiltIns()) {
        if (builtIn.start == BuiltInPlugin::Start::WithEditor)
            StartBuiltIn(name);
    }
}

bool Plugins::StartBuiltIn(const std::string& internalName)
{
    const auto found = BuiltIns().find(internalName);
    if (found == BuiltIns().end() ||
        Editor::Current().options.disabledPlugins.contains(internalName))
        return false;
    // The name is inserted before publishing, so tables are published once, and a request for the
    // same plug-in from within publishTables returns true instead of recursing.
    if (m_startedBuiltIns.insert(internalName).second)
        found->second.publishTables();
    return true;
}

// Reaches only built-in plug-ins; the name of a loaded library gives 0, as does a disabled one.
HOST_IMPLEMENTATION(int, HostPluginLoad, (const char* internalName))
{
    return Editor::Current().plugins.StartBuiltIn(internalName);
}

} // namespace editor
