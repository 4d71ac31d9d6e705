/*
 * Swaps the host's function table for one that returns a stub for a single category and selector
 * and passes other lookups on. The stub asks Strike whether to fail, and otherwise calls what
 * Original finds. One global Fault carries the settings between the object, the table and the
 * stub, so the constructor refuses a second fault while one is active.
 */
#include "tests/support/operation_fault.h"

#include <windows.h>

#include <atomic>
#include <new>
#include <stdexcept>

namespace test {
namespace {

struct Fault {
    int category = 0;
    int selector = 0;
    HostFunction stub = nullptr;
    FaultKind kind = FaultKind::Fails;
    FaultThreads threads = FaultThreads::All;
    DWORD maker = 0;
    // Kept afterwards for a call that fetched the stub while the fault lived.
    HostTableManager* original = nullptr;
    std::atomic<bool> active = false;
    std::atomic<int> strikes = 0;
};

Fault g_fault;

HostFunction GetEntryWithFault(int category, int selector, HostPluginId plugin)
{
    if (category == g_fault.category && selector == g_fault.selector)
        return g_fault.stub;
    return g_fault.original->GetEntry(category, selector, plugin);
}

HostTableManager g_faultyManager{nullptr, GetEntryWithFault};

} // namespace

OperationFault::OperationFault(int category, int selector, HostFunction stub, FaultKind kind,
                               FaultThreads threads)
{
    if (g_fault.active || !g_hostConnection.manager)
        throw std::logic_error(
            "an operation fault needs a started plug-in, and only one at a time");
    g_fault.category = category;
    g_fault.selector = selector;
    g_fault.stub = stub;
    g_fault.kind = kind;
    g_fault.threads = threads;
    g_fault.maker = GetCurrentThreadId();
    g_fault.strikes = 0;
    g_fault.original = g_hostConnection.manager;
    // The settings are complete before the flag and the table pointer change, so a lookup through
    // the new table finds them filled in.
    g_fault.active = true;
    g_hostConnection.manager = &g_faultyManager;
}

OperationFault::~OperationFault()
{
    g_hostConnection.manager = g_fault.original;
    // A caller that still holds the stub now gets false from Strike and reaches the original
    // operation.
    g_fault.active = false;
}

int OperationFault::Strikes() const
{
    return g_fault.strikes;
}

bool OperationFault::Strike()
{
    if (!g_fault.active ||
        (g_fault.threads == FaultThreads::Others && GetCurrentThreadId() == g_fault.maker))
        return false;
    // Counted before the throw, so both kinds of fault show in Strikes.
    ++g_fault.strikes;
    if (g_fault.kind == FaultKind::Throws)
        throw std::bad_alloc();
    return true;
}

HostFunction OperationFault::Original(int category, int selector)
{
    return g_fault.original->GetEntry(category, selector, g_hostConnection.plugin);
}

} // namespace test
