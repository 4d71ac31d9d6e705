// Decoded pictures, by way of GDI+.

#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/toolkit/geometry.h"

namespace TesselLib {

// Keeps GDI+ running; every dialog has one.
class GraphicsSession {
public:
    GraphicsSession();
    GraphicsSession(const GraphicsSession&) = delete;
    ~GraphicsSession();

private:
    ULONG_PTR m_token = 0;
};

class Image {
public:
    // Null when the bytes are no picture.
    static std::shared_ptr<Image> Decode(const void* bytes, std::size_t size);

    Size GetSize() const { return m_size; }
    // Centred in `room`, and shrunk if need be.
    void Draw(HDC dc, const Rect& room);

private:
    Size m_size;
    std::vector<std::uint32_t> m_pixels; // premultiplied ARGB
};

} // namespace TesselLib
