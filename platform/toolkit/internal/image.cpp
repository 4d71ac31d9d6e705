/*
 * Decodes picture bytes with GDI+ into a plain pixel array and draws that array scaled down and
 * centred. No GDI+ object outlives a call, as Image keeps only its size and pixels. Decode and
 * Draw both need GDI+ running, so a GraphicsSession has to exist around them.
 */
#include "platform/toolkit/internal/image.h"

#include <objidl.h>

#include <gdiplus.h>
#include <shlwapi.h>
#include <wrl/client.h>

#include <algorithm>
#include <cmath>

namespace TesselLib {
namespace {

constexpr int kBytesPerPixel = 4;

} // namespace

GraphicsSession::GraphicsSession()
{
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
}

GraphicsSession::~GraphicsSession()
{
    Gdiplus::GdiplusShutdown(m_token);
}

std::shared_ptr<Image> Image::Decode(const void* bytes, std::size_t size)
{
    Microsoft::WRL::ComPtr<IStream> stream;
    // Attach takes over the reference that the new stream already carries; assigning it would add
    // a second one and leak the stream.
    stream.Attach(SHCreateMemStream(static_cast<const BYTE*>(bytes), static_cast<UINT>(size)));
    Gdiplus::Bitmap decoded(stream.Get());
    if (decoded.GetLastStatus() != Gdiplus::Ok)
        return nullptr;

    auto image = std::make_shared<Image>();
    const Gdiplus::Rect all(0, 0, static_cast<INT>(decoded.GetWidth()),
                            static_cast<INT>(decoded.GetHeight()));
    image->m_size = {all.Width, all.Height};
    image->m_pixels.resize(static_cast<std::size_t>(all.Width) * all.Height);

    // With a user buffer, LockBits writes the converted, premultiplied pixels straight into
    // m_pixels. The vector must therefore already have its full size, and the stride must match
    // rows without gaps.
    Gdiplus::BitmapData data{};
    data.Stride = all.Width * kBytesPerPixel;
    data.Scan0 = image->m_pixels.data();
    const UINT mode = Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf;
    if (decoded.LockBits(&all, mode, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return nullptr;
    decoded.UnlockBits(&data);
    return image;
}

void Image::Draw(HDC dc, const Rect& room)
{
    // The cap of 1.0 prevents enlarging, and the smaller ratio keeps the proportions. A 200 by 100
    // picture in a room of 100 by 100 gets scale 0.5, becomes 100 by 50 and starts 25 pixels below
    // the top.
    const double scale =
        std::min({1.0, 1.0 * room.Width() / m_size.width, 1.0 * room.Height() / m_size.height});
    const INT width = std::lround(m_size.width * scale);
    const INT height = std::lround(m_size.height * scale);

    // This bitmap only wraps m_pixels without copying, so the vector must not be resized while it
    // exists.
    Gdiplus::Bitmap bitmap(m_size.width, m_size.height, m_size.width * kBytesPerPixel,
                           PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(m_pixels.data()));
    Gdiplus::Graphics graphics(dc);
    // Smoothing is used only when shrinking; at full size the pixels are taken over as they are.
    graphics.SetInterpolationMode(scale < 1 ? Gdiplus::InterpolationModeHighQualityBilinear
                                            : Gdiplus::InterpolationModeNearestNeighbor);
    graphics.DrawImage(&bitmap, room.left + (room.Width() - width) / 2,
                       room.top + (room.Height() - height) / 2, width, height);
}

} // namespace TesselLib
