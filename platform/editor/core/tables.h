// How a built-in plug-in, or a test, publishes a table:
//
//     const HostHft table = PublishTable(kLoginTableName, kLoginTableVersion, kLoginTableSize);
//     SetTableEntry<GetEmail>(table, LoginExtGetEmail);

#pragma once

#include "platform/editor/core/operations.h"
#include "platform/sdk/tables.h"

namespace editor {

// Replaces a table of the same name.
HostHft PublishTable(const char* name, int version, int entryCount);

// No exception leaves the entry.
template <auto Function, int Index, class Signature>
void SetTableEntry(HostHft table, HostTableEntry<Index, Signature>)
{
    Signature* const entry = Contained<Function>::Call;
    HostHftSetEntry(table, Index, reinterpret_cast<HostFunction>(entry));
}

} // namespace editor
