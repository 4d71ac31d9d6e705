#include "store/signature_folder.h"

#include "platform/sdk/app.h"
#include "plugin/app/app.h"
#include "plugin/base/file_names.h"
#include "plugin/base/files.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr wchar_t kSignatureFilePrefix[] = L"QXPS";

std::recursive_mutex g_storeLock;
std::wstring g_strCurSignFile;

} // namespace

std::unique_lock<std::recursive_mutex> LockSignatureStore()
{
    return std::unique_lock(g_storeLock);
}

std::wstring GetServiceSignFolder()
{
    HostWideStringGuard dataFolder;
    HostAppGetDataFolder(dataFolder.put());
    WriteLog(L"%s", dataFolder.str());
    return GetSignDataFolder(false);
}

std::wstring GetUserSignFolder(bool inkora)
{
    const std::wstring base = GetSignDataFolder(inkora);
    if (base.empty())
        return {};
    const std::wstring folder = base + kUserSignFolderName;
    CreateDirectoryW(folder.c_str(), nullptr);
    return PathExists(folder) ? folder : std::wstring();
}

std::wstring MakeUserSignTempPath(bool inkora)
{
    const std::wstring folder = GetUserSignFolder(inkora);
    return folder.empty() ? folder : MakeRandomPdfName(folder, kSignatureFilePrefix);
}

bool IsSignatureFileNameOfOurs(const std::wstring& name)
{
    return name.starts_with(kSignatureFilePrefix);
}

std::vector<std::wstring> ListPdfFiles(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    std::error_code noFolder;
    for (const auto& entry : std::filesystem::directory_iterator(folder, noFolder)) {
        if (ToLowerCopy(entry.path().extension()) == L".pdf" && GetFileSizeOf(entry.path()))
            names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

std::wstring GetCurrentSignFilePath()
{
    const auto lock = LockSignatureStore();
    return g_strCurSignFile;
}

void SetCurrentSignFilePath(const std::wstring& path)
{
    const auto lock = LockSignatureStore();
    g_strCurSignFile = path;
}

void DeleteFiles(const std::vector<std::wstring>& paths)
{
    for (const std::wstring& path : paths)
        DeletePath(path);
}
