// What stands behind a HostFileStream.

#pragma once

#include "platform/editor/core/ledger.h"
#include "platform/sdk/file_stream.h"

#include <optional>
#include <string>

namespace editor {

class FileStream {
public:
    virtual ~FileStream() = default;

    virtual uint32_t Size() = 0;
    // Reads the whole block or fails.
    virtual bool ReadBlock(void* buffer, uint32_t offset, uint32_t size) = 0;

    // Reads on from the end of the last Read and returns the number of bytes.
    uint32_t Read(void* buffer, uint32_t size);
    std::optional<std::string> ReadAll();

private:
    uint32_t m_position = 0;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostFileStream, editor::FileStream);
