/*
 * Brings the editor up and down around one global pointer, which Current hands out. Components
 * appear on first use and go in reverse order, after the plug-ins unload and before their
 * libraries are freed.
 */
#include "platform/editor/core/editor.h"

#include <stdexcept>

namespace editor {
namespace {

Editor* g_current = nullptr;

} // namespace

Editor::Editor(EditorOptions startOptions)
    : options(std::move(startOptions)), profile(options.profileFolder)
{
    // The editor's built-in plug-ins and the tests call host operations as any plug-in does.
    g_hostConnection.manager = &TableManager();
    // Set before the built-ins start, because their host calls reach the editor through Current.
    g_current = this;
    plugins.StartBuiltIns();
}

Editor::~Editor()
{
    for (size_t i = m_components.size(); i-- > 0;)
        m_components[i].second->BeforePluginsUnload();
    plugins.Unload();
    while (!m_components.empty()) {
        // Taken off the list first, so the destructor never runs in the middle of a change to the
        // vector.
        const std::unique_ptr<Component> last = std::move(m_components.back().second);
        m_components.pop_back();
    }
    plugins.FreeLibraries();
    g_current = nullptr;
}

Editor& Editor::Current()
{
    if (!g_current)
        throw std::logic_error("no editor is running");
    return *g_current;
}

Component& Editor::FindOrMake(std::type_index type, std::unique_ptr<Component> (*make)())
{
    // make may ask for another component, which needs the recursive lock; that one is listed first
    // and so destroyed later.
    const std::lock_guard guard(m_componentLock);
    for (const auto& [known, component] : m_components) {
        if (known == type)
            return *component;
    }
    std::unique_ptr<Component> component = make();
    return *m_components.emplace_back(type, std::move(component)).second;
}

} // namespace editor
