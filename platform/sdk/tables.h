// Function tables that plug-ins publish for one another. A table belongs to the host and lives as
// long as the host does. [publishing and loading: UI thread; finding and reading: any thread]

#pragma once

#include "platform/sdk/operation.h"

HOST_HANDLE(HostHft);

HOST_FAMILY(Hft, 1);
HOST_OPERATION(Hft, 0, HostHft, HostHftNew, (int entryCount));
HOST_OPERATION(Hft, 1, int, HostHftPublish, (const char* name, int version, HostHft table));
HOST_OPERATION(Hft, 2, int, HostHftSetEntry, (HostHft table, int index, HostFunction entry));
// Null for an empty entry or an index outside the table.
HOST_OPERATION(Hft, 3, HostFunction, HostHftGetEntry, (HostHft table, int index));
// Finds the table of that name if it has at least the given version.
HOST_OPERATION(Hft, 4, HostHft, HostHftFind, (const char* name, int version));
HOST_OPERATION(Hft, 5, HostHft, HostHftFindOrLoad,
               (const char* name, int version, const char* internalPluginName));

HOST_FAMILY(Plugin, 2);
// Starts a plug-in that the host holds back until it is needed.
HOST_OPERATION(Plugin, 0, int, HostPluginLoad, (const char* internalName));

// One entry of a published table, declared once for its publisher and its callers.
template <int Index, class Signature>
struct HostTableEntry;

template <int Index, class Result, class... Parameters>
struct HostTableEntry<Index, Result(Parameters...)> {
    using Function = Result (*)(Parameters...);

    bool IsIn(HostHft table) const { return HostHftGetEntry(table, Index) != nullptr; }

    // Calls the entry; without the table or the entry, the result is 0, null or nothing.
    Result operator()(HostHft table, Parameters... arguments) const
    {
        const auto entry = reinterpret_cast<Function>(HostHftGetEntry(table, Index));
        return entry ? entry(arguments...) : Result();
    }
};

#define HOST_TABLE_ENTRY(index, Result, Name, Parameters)                                          \
    inline constexpr HostTableEntry<index, Result Parameters> Name {}
