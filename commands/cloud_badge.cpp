#include "commands/cloud_badge.h"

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
    const float scale = theApp.m_fDpiScale / 2;
    return FitBitmapToSize(badge.get(), static_cast<int>(HostBitmapGetWidth(badge.get()) * scale),
                           static_cast<int>(HostBitmapGetHeight(badge.get()) * scale), false);
}

void CopyIntoTopRight(HostBitmap target, HostBitmap source)
{
    const int width = HostBitmapGetWidth(source);
    HostBitmapTransfer(target, HostBitmapGetWidth(target) - width, 0, width,
                       HostBitmapGetHeight(source), source, 0, 0, 0);
}

} // namespace

HostBitmapGuard AddCloudBadgeToBitmap(HostBitmap source)
{
    HostBitmapGuard result =
        CreateTransparentBitmap(HostBitmapGetWidth(source), HostBitmapGetHeight(source));
    if (!result)
        return {};
    CopyIntoTopRight(result.get(), source);
    if (const HostBitmapGuard badge = LoadBadge())
        CopyIntoTopRight(result.get(), badge.get());
    return result;
}
