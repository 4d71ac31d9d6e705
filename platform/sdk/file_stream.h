// Read-only streams over a file or over the caller's callbacks. [any thread, one to a stream]

#pragma once

#include "platform/sdk/operation.h"
#include "platform/sdk/record.h"

HOST_HANDLE(HostFileStream);

// The host copies the record; `client` must live until the stream is released.
struct ReadStreamCallbacks {
    HostRecordHeader<ReadStreamCallbacks> header;
    void* client = nullptr;
    // 1 when the whole block was copied.
    int (*ReadBlock)(void* client, uint8_t* buffer, uint32_t offset, uint32_t size) = nullptr;
    uint32_t (*GetSize)(void* client) = nullptr;
    void (*Release)(void* client) = nullptr;
};
HOST_RECORD_SIZE(ReadStreamCallbacks, 40);
HOST_RECORD_SLOT(ReadStreamCallbacks, ReadBlock, 2);

HOST_FAMILY(FileStream, 120);
// The caller owns the stream. Null when the file cannot be read or has 2 GiB or more.
HOST_OPERATION(FileStream, 0, HostFileStream, HostFileStreamOpen, (const wchar_t* path));
HOST_OPERATION(FileStream, 1, HostFileStream, HostFileStreamNewFromCallbacks,
               (const ReadStreamCallbacks* callbacks));
HOST_OPERATION(FileStream, 2, void, HostFileStreamRelease, (HostFileStream stream));
HOST_OPERATION(FileStream, 3, uint32_t, HostFileStreamGetSize, (HostFileStream stream));
// Reads on from where the last read ended and returns the number of bytes read.
HOST_OPERATION(FileStream, 4, uint32_t, HostFileStreamRead,
               (HostFileStream stream, void* buffer, uint32_t size));
// Reads the whole block or fails.
HOST_OPERATION(FileStream, 5, int, HostFileStreamReadBlock,
               (HostFileStream stream, void* buffer, uint32_t offset, uint32_t size));

using HostFileStreamGuard = HostGuard<HostFileStream, HostFileStreamRelease>;
