/*
 * Finds the toolkit's data folders through GetDataDirPath and asks Windows whether high contrast
 * is on.
 */
#include "platform/toolkit/environment.h"

#include "platform/toolkit/internal/files.h"

namespace TesselLib {

std::wstring GetUiDirPath(const std::wstring& section)
{
    return GetDataDirPath(L"ui", section);
}

std::wstring GetImageDirPath(const std::wstring& section)
{
    return GetDataDirPath(L"images", section);
}

SkinMode GetGlobalSkinMode()
{
    HIGHCONTRASTW contrast{};
    // The call needs this size. If it fails, the zeroed flags read as SkinMode::Light.
    contrast.cbSize = sizeof contrast;
    SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0);
    return (contrast.dwFlags & HCF_HIGHCONTRASTON) ? SkinMode::HighContrast : SkinMode::Light;
}

} // namespace TesselLib
