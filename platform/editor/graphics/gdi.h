// Owners of GDI objects, and bitmaps in the forms that Windows knows.

#pragma once

#include "platform/editor/graphics/bitmap.h"

namespace editor {

struct GdiDelete {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

template <class Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiDelete>;

// A context in memory, with an object selected that must outlive it.
class MemoryDc {
public:
    explicit MemoryDc(HGDIOBJ selected = nullptr);
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;
    ~MemoryDc() { DeleteDC(m_dc); }

    HDC get() const { return m_dc; }

private:
    HDC m_dc;
};

// Describes 32-bit rows that run from the top.
BITMAPINFO DibInfo(int width, int height);

// A 32-bit DIB section of the picture, its alpha multiplied in as AlphaBlend wants it.
GdiObject<HBITMAP> ToDibSection(const Bitmap& bitmap);

} // namespace editor
