#include "plugin/base/os_version.h"

#include "plugin/base/text.h"

#include <utility>

namespace {

const wchar_t* NameOf(const OSVERSIONINFOEXW& version, bool isServerR2)
{
    using Number = std::pair<DWORD, DWORD>;
    const Number number(version.dwMajorVersion, version.dwMinorVersion);
    const bool workstation = version.wProductType == VER_NT_WORKSTATION;

    if (number == Number(5, 0))
        return L"Windows 2000 ";
    if (number == Number(5, 1))
        return L"Windows XP ";
    if (number == Number(5, 2)) {
        if (version.wSuiteMask & VER_SUITE_WH_SERVER)
            return L"Windows Home Server ";
        return isServerR2 ? L"Windows Server 2003 R2 " : L"Windows Server 2003 ";
    }
    if (number == Number(6, 0))
        return workstation ? L"Windows Vista " : L"Windows Server 2008 ";
    if (number == Number(6, 1))
        return workstation ? L"Windows 7 " : L"Windows Server 2008 R2 ";

    if (!workstation || number < Number(6, 2))
        return L"";
    if (number < Number(6, 3))
        return L"Windows 8 ";
    return number < Number(10, 0) ? L"Windows 8.1 " : L"Windows 10 ";
}

} // namespace

std::wstring DescribeOSVersion(const OSVERSIONINFOEXW& version, bool isServerR2)
{
    return FormatWString(L"%s%s (%d.%d.%4d)\r\n", NameOf(version, isServerR2), version.szCSDVersion,
                         version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber);
}

std::wstring GetOSVersionText()
{
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version));
    return DescribeOSVersion(version, GetSystemMetrics(SM_SERVERR2) != 0);
}
