/*
 * Routes drawing to a bitmap, a device context or nowhere, and offers that to the host behind
 * handles. Device::Draw picks the target: a bitmap runs the painter on itself, while a context
 * gets a temporary layer that is painted and then put on it. Bitmaps and paths both arrive there
 * as a painter callback with the area it may touch. A bitmap is attached to an existing handle by
 * replacing the Device behind it, whereas a window device takes its context at creation.
 */
#include "platform/editor/graphics/device.h"

#include "platform/editor/core/operations.h"
#include "platform/editor/graphics/path.h"

namespace editor {
namespace {

fz_rect ToEngineRect(const RECT& rect)
{
    return fz_rect_from_irect({rect.left, rect.top, rect.right, rect.bottom});
}

// A context is drawn on through a transparent layer that covers the visible part of the area.
void DrawOnContext(HDC dc, const Painter& paint, fz_rect area)
{
    RECT clip{};
    GetClipBox(dc, &clip);
    // Rounds outwards, so partly covered pixels stay in: 0.5 to 3.2 becomes 0 to 4. The clip box
    // also bounds the infinite default area, which gives the layer a finite size.
    const fz_irect visible = fz_irect_from_rect(fz_intersect_rect(area, ToEngineRect(clip)));
    if (fz_is_empty_irect(visible))
        return;
    Bitmap layer(visible.x1 - visible.x0, visible.y1 - visible.y0, kBitmapArgb);
    layer.Draw(paint, {visible.x0, visible.y0});
    layer.Blit(dc, visible.x0, visible.y0);
}

} // namespace

void Device::Draw(const Painter& paint, fz_rect area)
{
    // The bitmap ignores `area`. With neither target set, the call does nothing and reports no
    // error.
    if (m_bitmap)
        m_bitmap->Draw(paint);
    else if (m_dc)
        DrawOnContext(m_dc, paint, area);
}

void Device::DrawBitmap(const Bitmap& bitmap, const RECT& rect)
{
    // A negative width or height counts as empty too, so nothing is drawn mirrored.
    if (IsRectEmpty(&rect))
        return;
    const ImageRef image = bitmap.ToImage();
    const fz_rect area = ToEngineRect(rect);
    // The engine draws an image into the unit square, which this maps onto the rectangle: for 10,
    // 20, 110, 70 it is {100, 0, 0, 50, 10, 20}, and (1, 1) lands on (110, 70).
    const fz_matrix placement{area.x1 - area.x0, 0, 0, area.y1 - area.y0, area.x0, area.y0};
    Draw(
        [&](fz_context* ctx, fz_device* device) {
            fz_fill_image(ctx, device, image.get(), placement, 1, fz_default_color_params);
        },
        area);
}

HOST_IMPLEMENTATION(HostDevice, HostDeviceNew, ())
{
    return GiveNew<HostDevice>();
}

HOST_IMPLEMENTATION(HostDevice, HostBitmapDeviceNew, ())
{
    return GiveNew<HostDevice>();
}

HOST_IMPLEMENTATION(HostDevice, HostWindowDeviceNew, (HDC dc))
{
    return dc ? GiveNew<HostDevice>(dc) : nullptr;
}

HOST_IMPLEMENTATION(void, HostDeviceDestroy, (HostDevice device))
{
    Release(device);
}

HOST_IMPLEMENTATION(void, HostBitmapDeviceDestroy, (HostDevice device))
{
    Release(device);
}

HOST_IMPLEMENTATION(void, HostWindowDeviceDestroy, (HostDevice device))
{
    Release(device);
}

HOST_IMPLEMENTATION(int, HostBitmapDeviceAttach, (HostDevice device, HostBitmap bitmap, int))
{
    // The device shares ownership of the bitmap and lets go of whatever it drew on before.
    Use(device) = Device(Share(bitmap));
    return true;
}

HOST_IMPLEMENTATION(int, HostDeviceDrawBitmap,
                    (HostDevice device, HostBitmap bitmap, int left, int top, int width, int height,
                     int))
{
    Use(device).DrawBitmap(Use(bitmap), {left, top, left + width, top + height});
    return true;
}

HOST_IMPLEMENTATION(int, HostDeviceDrawPath,
                    (HostDevice device, HostPath path, const HostMatrix* matrix,
                     HostGraphState state, HostArgb fill, HostArgb stroke, int fillMode, int, int,
                     void*))
{
    const fz_matrix placement = MatrixOrIdentity(matrix);
    // The fill comes first, so that the stroke lies on top of it.
    Use(path).Fill(Use(device), placement, fill, fillMode);
    Use(path).Stroke(Use(device), placement, stroke, state ? Use(state) : fz_default_stroke_state);
    return true;
}

} // namespace editor
