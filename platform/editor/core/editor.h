// The editor: a profile, the plug-ins, and the components that other folders add. It is a library,
// so the program and the tests run the same one. There is one at a time, made and destroyed on the
// UI thread.

#pragma once

#include "platform/editor/core/plugins.h"
#include "platform/editor/core/profile.h"

#include <memory>
#include <mutex>
#include <set>
#include <typeindex>
#include <vector>

namespace editor {

struct EditorOptions {
    std::filesystem::path profileFolder;
    std::wstring language = L"en-US";
    bool rightToLeft = false;
    bool readerEdition = false;
    // Without it the plug-ins are told that there is no ribbon.
    bool offersRibbon = true;
    // Plug-ins are loaded but told to stay inert.
    bool restrictedMode = false;
    // Internal names. A built-in plug-in named here does not exist; any other is told when it asks.
    std::set<std::string> disabledPlugins;
};

// State that one subject keeps for the editor's life, such as the open documents. It is made on
// first use by Editor::Get, and destroyed after the plug-ins have unloaded, the latest first.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // The last chance to send events to the plug-ins.
    virtual void BeforePluginsUnload() {}
};

class Editor {
public:
    explicit Editor(EditorOptions startOptions);
    ~Editor();

    // Throws when no editor runs.
    static Editor& Current();

    // [any thread]
    template <class T>
    T& Get()
    {
        return static_cast<T&>(
            FindOrMake(typeid(T), [] { return std::unique_ptr<Component>(new T); }));
    }

    EditorOptions options;
    Profile profile;
    Plugins plugins;

private:
    Component& FindOrMake(std::type_index type, std::unique_ptr<Component> (*make)());

    std::recursive_mutex m_componentLock;
    std::vector<std::pair<std::type_index, std::unique_ptr<Component>>> m_components;
};

// The current editor's component of that class.
template <class T>
T& The()
{
    return Editor::Current().Get<T>();
}

} // namespace editor
