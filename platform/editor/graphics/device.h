// What stands behind a HostDevice: a place to draw, in pixels with y downwards. It is a bitmap, a
// Windows device context, or nowhere. Failures are exceptions.

#pragma once

#include "platform/editor/graphics/bitmap.h"
#include "platform/sdk/device.h"

namespace editor {

class Device {
public:
    Device() = default;
    explicit Device(std::shared_ptr<Bitmap> bitmap) : m_bitmap(std::move(bitmap)) {}
    // The context must outlive the device.
    explicit Device(HDC dc) : m_dc(dc) {}

    // Lets the engine draw over what is there. `area` promises that nothing falls outside it,
    // which saves work on a device context.
    void Draw(const Painter& paint, fz_rect area = fz_infinite_rect);

    // Stretches the bitmap over the rectangle.
    void DrawBitmap(const Bitmap& bitmap, const RECT& rect);

private:
    std::shared_ptr<Bitmap> m_bitmap;
    HDC m_dc = nullptr;
};

} // namespace editor

HOST_HANDLE_OBJECT(HostDevice, editor::Device);
