/*
 * Keeps the map from category and selector to function that plug-ins query through the table
 * manager. EnterOperation fills it while static constants are being initialised; GetEntry later
 * reads it without a lock, so nothing may be entered once lookups can run.
 */
#include "platform/editor/core/operations.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace editor {
namespace {

struct Operation {
    const char* name;
    HostFunction function;
};

// Filled before main and only read afterwards. Never destroyed, like the ledger.
std::unordered_map<int, Operation>& Operations()
{
    // Built on first use, because constants in different source files enter operations in no fixed
    // order.
    static auto& operations = *new std::unordered_map<int, Operation>;
    return operations;
}

// The selector takes the low 16 bits: 2 and 3 give 0x20003. A selector above 0xFFFF would run into
// the category.
int KeyOf(int category, int selector)
{
    return category << 16 | selector;
}

HostFunction GetEntry(int category, int selector, HostPluginId)
{
    const auto found = Operations().find(KeyOf(category, selector));
    if (found != Operations().end())
        return found->second.function;
    std::fprintf(stderr, "The editor has no operation %d/%d.\n", category, selector);
    return nullptr;
}

} // namespace

HostTableManager& TableManager()
{
    static HostTableManager manager{nullptr, GetEntry};
    return manager;
}

bool EnterOperation(int category, int selector, const char* name, HostFunction function)
{
    const auto [entry, isNew] =
        Operations().emplace(KeyOf(category, selector), Operation{name, function});
    if (!isNew) {
        std::fprintf(stderr, "%s and %s are both operation %d/%d.\n", entry->second.name, name,
                     category, selector);
        std::_Exit(EXIT_FAILURE);
    }
    return true;
}

void TraceFailure(const std::exception& error)
{
    OutputDebugStringA(error.what());
}

} // namespace editor
