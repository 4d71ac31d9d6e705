/*
 * Lets plug-ins share tables of functions by name. A table is created, published under a name and
 * version, and then found by others. The lock guards the list of tables and the map of names;
 * entries are atomic, so they are set and read without it.
 */
#include "platform/editor/core/tables.h"

#include "platform/editor/core/editor.h"

#include <atomic>
#include <map>

namespace editor {

using TableEntries = std::vector<std::atomic<HostFunction>>;

} // namespace editor

HOST_HANDLE_OBJECT(HostHft, editor::TableEntries);

namespace editor {
namespace {

struct Tables : Component {
    struct Publication {
        int version;
        HostHft table;
    };

    std::mutex lock;
    std::vector<Loan<HostHft>> all;
    std::map<std::string, Publication> published;
};

} // namespace

HostHft PublishTable(const char* name, int version, int entryCount)
{
    const HostHft table = HostHftNew(entryCount);
    HostHftPublish(name, version, table);
    return table;
}

HOST_IMPLEMENTATION(HostHft, HostHftNew, (int entryCount))
{
    Tables& tables = The<Tables>();
    const std::lock_guard guard(tables.lock);
    // Entries start as null. The loan is kept in the list, so a handle stays valid even after its
    // name is published again with another table.
    return tables.all.emplace_back(std::make_shared<TableEntries>(entryCount)).get();
}

HOST_IMPLEMENTATION(int, HostHftPublish, (const char* name, int version, HostHft table))
{
    // Throws for a bad handle before the name is recorded.
    Use(table);
    Tables& tables = The<Tables>();
    const std::lock_guard guard(tables.lock);
    tables.published[name] = {version, table};
    return true;
}

HOST_IMPLEMENTATION(int, HostHftSetEntry, (HostHft table, int index, HostFunction entry))
{
    Use(table).at(index) = entry;
    return true;
}

HOST_IMPLEMENTATION(HostFunction, HostHftGetEntry, (HostHft table, int index))
{
    return Use(table).at(index);
}

HOST_IMPLEMENTATION(HostHft, HostHftFind, (const char* name, int version))
{
    Tables& tables = The<Tables>();
    const std::lock_guard guard(tables.lock);
    const auto found = tables.published.find(name);
    // A newer version also serves: published version 3 meets a request for 2, but not for 4.
    const bool fits = found != tables.published.end() && found->second.version >= version;
    return fits ? found->second.table : nullptr;
}

HOST_IMPLEMENTATION(HostHft, HostHftFindOrLoad,
                    (const char* name, int version, const char* internalPluginName))
{
    // The lock is free again when the plug-in is loaded, which matters because publishing its
    // tables takes the same lock. The second search decides the result.
    if (!HostHftFind(name, version))
        HostPluginLoad(internalPluginName);
    return HostHftFind(name, version);
}

} // namespace editor
