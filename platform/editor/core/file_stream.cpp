/*
 * Gives one kind of read-only stream over two sources: a file taken into memory when it is opened,
 * or functions that the caller supplies. Each source answers only Size and ReadBlock; the base
 * class builds the sequential Read, with its own position, and ReadAll on top of them. Block reads
 * and ReadAll neither use nor move that position.
 */
#include "platform/editor/core/file_stream.h"

#include "platform/editor/core/files.h"
#include "platform/editor/core/operations.h"

#include <algorithm>

namespace editor {
namespace {

class BytesStream final : public FileStream {
public:
    explicit BytesStream(std::string bytes) : m_bytes(std::move(bytes)) {}

    uint32_t Size() override { return static_cast<uint32_t>(m_bytes.size()); }

    bool ReadBlock(void* buffer, uint32_t offset, uint32_t size) override
    {
        // The offset is checked first so that the subtraction cannot wrap. A sum could: in 10
        // bytes, offset 8 plus size 0xFFFFFFFC wraps to 4 and would pass, while here the size
        // exceeds the 2 bytes left.
        return offset <= Size() && size <= Size() - offset &&
               m_bytes.copy(static_cast<char*>(buffer), size, offset) == size;
    }

private:
    std::string m_bytes;
};

class CallbackStream final : public FileStream {
public:
    explicit CallbackStream(const ReadStreamCallbacks& callbacks) : m_callbacks(callbacks) {}
    ~CallbackStream() override
    {
        // Release is optional, unlike the other two callbacks. It runs when the last shared owner
        // lets go, so the client must stay valid until then.
        if (m_callbacks.Release)
            m_callbacks.Release(m_callbacks.client);
    }

    uint32_t Size() override { return m_callbacks.GetSize(m_callbacks.client); }

    bool ReadBlock(void* buffer, uint32_t offset, uint32_t size) override
    {
        return m_callbacks.ReadBlock(m_callbacks.client, static_cast<uint8_t*>(buffer), offset,
                                     size);
    }

private:
    ReadStreamCallbacks m_callbacks;
};

} // namespace

uint32_t FileStream::Read(void* buffer, uint32_t size)
{
    // Cut to what is left: at position 8 of 10, asking for 4 reads 2, and the next call returns 0.
    // A failed block also returns 0, but the position stays.
    size = std::min(size, Size() - m_position);
    if (!ReadBlock(buffer, m_position, size))
        return 0;
    m_position += size;
    return size;
}

std::optional<std::string> FileStream::ReadAll()
{
    std::string bytes(Size(), '\0');
    if (!ReadBlock(bytes.data(), 0, static_cast<uint32_t>(bytes.size())))
        return std::nullopt;
    return bytes;
}

HOST_IMPLEMENTATION(HostFileStream, HostFileStreamOpen, (const wchar_t* path))
{
    std::optional<std::string> bytes = ReadWholeFile(path);
    return bytes ? Give<HostFileStream>(std::make_shared<BytesStream>(std::move(*bytes))) : nullptr;
}

HOST_IMPLEMENTATION(HostFileStream, HostFileStreamNewFromCallbacks,
                    (const ReadStreamCallbacks* callbacks))
{
    // CallbackStream calls these two unchecked, so a stream without them is refused here, as is a
    // struct of another size.
    if (callbacks->header.size != sizeof *callbacks || !callbacks->ReadBlock || !callbacks->GetSize)
        return nullptr;
    return Give<HostFileStream>(std::make_shared<CallbackStream>(*callbacks));
}

HOST_IMPLEMENTATION(void, HostFileStreamRelease, (HostFileStream stream))
{
    Release(stream);
}

HOST_IMPLEMENTATION(uint32_t, HostFileStreamGetSize, (HostFileStream stream))
{
    return Use(stream).Size();
}

HOST_IMPLEMENTATION(uint32_t, HostFileStreamRead,
                    (HostFileStream stream, void* buffer, uint32_t size))
{
    return Use(stream).Read(buffer, size);
}

HOST_IMPLEMENTATION(int, HostFileStreamReadBlock,
                    (HostFileStream stream, void* buffer, uint32_t offset, uint32_t size))
{
    return Use(stream).ReadBlock(buffer, offset, size);
}

} // namespace editor
