#include "creation/sign_preview_page.h"

#include "platform/sdk/file_stream.h"
#include "plugin/app/app.h"
#include "plugin/base/encoding.h"
#include "service/cloud_login.h"
#include "service/user_info.h"

#include <algorithm>

namespace {

constexpr wchar_t kPngContentType[] = L"image/png";
constexpr uint32_t kReadBlockSize = 1024 * 1024;

// Empty when the file cannot be read whole.
std::string ReadWholeFile(const std::wstring& path)
{
    const HostFileStreamGuard stream(HostFileStreamOpen(path.c_str()));
    const uint32_t size = stream ? HostFileStreamGetSize(stream.get()) : 0;
    std::string bytes(size, '\0');
    for (uint32_t offset = 0; offset < size; offset += kReadBlockSize) {
        if (!HostFileStreamReadBlock(stream.get(), bytes.data() + offset, offset,
                                     std::min(size - offset, kReadBlockSize)))
            return {};
    }
    return bytes;
}

} // namespace

bool UploadSignatureImageFile(const std::wstring& path)
{
    if (!theApp.m_pCloudLogin || !CUserInfo::GetInstance()->EnsureSignedIn())
        return false;
    const std::string bytes = ReadWholeFile(path);
    if (bytes.empty())
        return false;
    const CCloudLogin& login = *theApp.m_pCloudLogin;
    const std::wstring domain = login.GetDomain();
    std::wstring result;
    return login.UploadCloudData(domain, login.GetUserEmailToken(domain).token, kPngContentType,
                                 EncodeBase64(bytes), result);
}
