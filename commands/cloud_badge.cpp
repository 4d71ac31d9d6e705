/*
 * Copies a picture into a new transparent bitmap and draws a cloud image, loaded from its file on
 * each call, in the top-right corner of the copy. If the cloud cannot be loaded, the plain copy is
 * returned. An empty guard means that the copy itself could not be created.
 */
#include "commands/cloud_badge.h"

#include "platform/sdk/device.h"
#include "platform/toolkit/environment.h"
#include "plugin/app/app.h"
#include "plugin/base/bitmaps.h"
#include "plugin/base/messages.h"

namespace {

HostBitmapGuard LoadBadge()
{
    const HostBitmapGuard badge = LoadImageFileAsBitmap(TesselLib::GetImageDirPath(kPluginSection) +
                                                        L"Sign/CloudSign@2x.png");
    if (!badge)
        return {};
    // The image is sized for a DPI scale of 2: at 1.5 the factor is 0.75, and a 40-pixel side
    // becomes 30.
    const float scale = theApp.m_fDpiScale / 2;
    return FitBitmapToSize(badge.get(), static_cast<int>(HostBitmapGetWidth(badge.get()) * scale),
                           static_cast<int>(HostBitmapGetHeight(badge.get()) * scale), false);
}

} // namespace

HostBitmapGuard AddCloudBadgeToBitmap(HostBitmap source)
{
    const int width = HostBitmapGetWidth(source);
    HostBitmapGuard result = CreateTransparentBitmap(width, HostBitmapGetHeight(source));
    if (!result)
        return {};
    HostBitmapTransfer(result.get(), 0, 0, width, HostBitmapGetHeight(source), source, 0, 0, 0);
    // Drawn over the picture, so that the ink shows between the cloud's edges.
    if (const HostBitmapGuard badge = LoadBadge()) {
        // The device guard ends with this block, before the bitmap it draws into passes to the
        // caller.
        const HostBitmapDeviceGuard device(HostBitmapDeviceNew());
        HostBitmapDeviceAttach(device.get(), result.get(), 0);
        const int badgeWidth = HostBitmapGetWidth(badge.get());
        HostDeviceDrawBitmap(device.get(), badge.get(), width - badgeWidth, 0, badgeWidth,
                             HostBitmapGetHeight(badge.get()), 0);
    }
    return result;
}
