// Callback records, through which the host calls the plug-in.
//
// A record begins with its own size in 32 bits and four zero bytes; function slots of eight bytes
// follow, numbered from 1. A slot that is not served is null or holds the shared no-op. The host
// keeps the record's address, so a record lives as long as the host may call it.

#pragma once

#include <cstddef>
#include <cstdint>

template <class Record>
struct HostRecordHeader {
    uint32_t size = sizeof(Record);
    uint32_t zero = 0;
};

// A slot whose arguments the plug-in never reads.
using HostUnusedSlot = void (*)();

inline void SharedNoOp() {}

#define HOST_RECORD_SIZE(Record, bytes) static_assert(sizeof(Record) == (bytes))
#define HOST_RECORD_SLOT(Record, member, slot) static_assert(offsetof(Record, member) == 8 * (slot))
