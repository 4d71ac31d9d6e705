#include "plugin/base/sign_log.h"

#include "plugin/base/files.h"
#include "plugin/base/os_version.h"
#include "plugin/base/preferences.h"

#include <shlobj.h>

namespace {

constexpr int kLogOn = 1;
constexpr wchar_t kStartBanner[] =
    L"==============================[Start of VelmorSign_Log.txt]=============================\r\n";
constexpr wchar_t kEndBanner[] =
    L"==============================[End of VelmorSign_Log.txt]===============================\r\n";

std::wstring LocalTimeText()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return FormatWString(L"%04d/%02d/%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay,
                         now.wHour, now.wMinute, now.wSecond);
}

std::wstring BannerLine(const wchar_t* banner)
{
    return L">>>>>>>>" + LocalTimeText() + banner;
}

void WriteText(CFile& file, const std::wstring& text)
{
    file.Write(text.data(), text.size() * sizeof(wchar_t));
}

void StartNewLogFile(const std::wstring& path)
{
    CFile file;
    if (file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite))
        WriteText(file, L"Operating System : " + GetOSVersionText());
}

} // namespace

void SignLog::Open()
{
    wchar_t desktop[MAX_PATH] = {};
    if (HostAppPrefGetInt(kPrefSection, L"Log") != kLogOn ||
        FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT,
                                desktop)))
        return;

    m_bEnabled = true;
    m_strPath = std::wstring(desktop) + L"\\VelmorSign.Log";
    if (!PathExists(m_strPath))
        StartNewLogFile(m_strPath);
    OpenFile();
    Append(BannerLine(kStartBanner));
}

void SignLog::Close()
{
    Append(BannerLine(kEndBanner));
    m_pFile.reset();
}

void SignLog::OpenFile()
{
    m_pFile = std::make_unique<CFile>();
    if (!m_pFile->Open(m_strPath.c_str(), CFile::modeReadWrite | CFile::shareDenyWrite))
        m_pFile.reset();
}

void SignLog::WriteMessage(std::wstring_view message) noexcept
{
    try {
        const std::lock_guard guard(m_lock);
        // Another process may have let go of the file since the last attempt.
        if (!m_pFile)
            OpenFile();
        Append(LocalTimeText().append(L".....").append(message).append(L".....\r\n"));
    } catch (const std::exception&) {
        // Out of memory: the work that is being logged matters more than its line.
    }
}

void SignLog::Append(const std::wstring& line)
{
    if (!m_pFile)
        return;
    m_pFile->SeekToEnd();
    WriteText(*m_pFile, line);
}
