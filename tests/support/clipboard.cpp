/*
 * Lays out a picture or text in memory as the clipboard formats ask and hands it over in one
 * block, replacing what was there.
 */
#include "tests/support/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>

namespace test {

namespace {

void PutOnClipboard(UINT format, const void* data, size_t size)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    // From here on the block belongs to the system, so it is not freed.
    SetClipboardData(format, block);
    CloseClipboard();
}

} // namespace

std::string MakeDib(int width, int height, int bits, int colors)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    header.biClrUsed = static_cast<DWORD>(colors);
    // Rows are padded to four bytes: 3 pixels of 24 bits are 72 bits, which gives 12 bytes.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    // Zero colours means a full table, so 8 bits take 256 entries of 4 bytes.
    const size_t table = bits <= 8 ? (colors ? colors : 1u << bits) * 4 : 0;
    std::string dib(sizeof header + table + stride * static_cast<size_t>(std::abs(height)), '\0');
    std::memcpy(dib.data(), &header, sizeof header);
    return dib;
}

void PutPictureOnClipboard(const editor::Bitmap& picture)
{
    // A negative height means top row first.
    std::string dib = MakeDib(picture.Width(), -picture.Height(), 32);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const HostArgb argb = picture.Pixel(x, y) | 0xFF000000;
            std::memcpy(dib.data() + sizeof(BITMAPINFOHEADER) +
                            (static_cast<size_t>(y) * picture.Width() + x) * 4,
                        &argb, 4);
        }
    PutOnClipboard(CF_DIB, dib.data(), dib.size());
}

void PutTextOnClipboard(const std::wstring& text)
{
    // The size includes the closing zero.
    PutOnClipboard(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

} // namespace test
