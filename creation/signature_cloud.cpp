#include "creation/sign_preview_page.h"

#include "plugin/app/app.h"
#include "plugin/base/encoding.h"
#include "service/cloud_login.h"
#include "service/user_info.h"

#include <fstream>
#include <iterator>

namespace {

constexpr wchar_t kPngContentType[] = L"image/png";

std::string ReadWholeFile(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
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
