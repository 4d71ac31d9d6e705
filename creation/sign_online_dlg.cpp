#include "creation/sign_online_dlg.h"

#include "plugin/base/file_names.h"
#include "plugin/base/messages.h"
#include "plugin/base/skin.h"
#include "plugin/base/text.h"
#include "resources/resource.h"
#include "service/url_encode.h"
#include "service/user_info.h"

#include <wininet.h>

#include <json/json.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

namespace {

constexpr DWORD kReadBlock = 4096;
// The editor waits for the picture without repainting, so each step of its download, the wait for
// the reply included, has a limit, the one that the service's location look-up has.
constexpr DWORD kDownloadTimeoutMs = 10'000;
// Recorded redirects are followed this far, so that a loop among them ends.
constexpr int kMostCachedRedirects = 8;
constexpr wchar_t kTokenParameter[] = L"&access-token=";

struct ThemeEntry {
    const char* state;
    SkinRole background;
    SkinRole border;
    SkinRole text;
};

constexpr ThemeEntry kThemeEntries[] = {
    {"Rest", SkinRole::Background, SkinRole::Border, SkinRole::Text},
    {"Hover", SkinRole::HoverBackground, SkinRole::HoverBorder, SkinRole::Text},
    {"Pressed", SkinRole::Background, SkinRole::Border, SkinRole::Text},
    {"Disabled", SkinRole::DisabledBackground, SkinRole::DisabledBorder, SkinRole::DisabledText},
    {"Focus", SkinRole::Background, SkinRole::Border, SkinRole::Text},
};

std::string SkinColorToHex(SkinRole role, bool accent)
{
    const COLORREF color = GetSkinColor(role, accent).ToColorRef();
    return FormatString("#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
}

// The local copy of an address in the system's cache, following the redirects it recorded.
std::wstring FindUrlCacheFile(const std::wstring& url, int depth = 0)
{
    DWORD size = 0;
    if (depth > kMostCachedRedirects || GetUrlCacheEntryInfoW(url.c_str(), nullptr, &size) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return {};
    std::vector<BYTE> buffer(size);
    auto* entry = reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(buffer.data());
    if (!GetUrlCacheEntryInfoW(url.c_str(), entry, &size))
        return {};
    if (entry->lpHeaderInfo) {
        const std::wstring headers(entry->lpHeaderInfo, entry->dwHeaderInfoSize / sizeof(wchar_t));
        const size_t at = headers.find(L"\r\nLocation:");
        if (at != std::wstring::npos) {
            const size_t start = at + 11;
            const size_t end = headers.find(L"\r\n", start);
            std::wstring location =
                headers.substr(start, end == std::wstring::npos ? 0 : end - start);
            location.erase(0, location.find_first_not_of(L" \t"));
            location.erase(location.find_last_not_of(L" \t") + 1);
            if (!location.empty())
                return FindUrlCacheFile(location, depth + 1);
        }
    }
    return entry->lpszLocalFileName ? entry->lpszLocalFileName : L"";
}

using InternetHandle = std::unique_ptr<void, decltype(&InternetCloseHandle)>;

// A request for one address, with the handles that it lives in.
struct ImageRequest {
    InternetHandle session{nullptr, &InternetCloseHandle};
    InternetHandle connection{nullptr, &InternetCloseHandle};
    InternetHandle request{nullptr, &InternetCloseHandle};
};

// Each step of the request gets the limit. They are set on the request itself: Wine gives a
// request none of those of its session.
bool LimitEachStep(HINTERNET request, DWORD limitMs)
{
    return std::ranges::all_of(
        std::array{INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                   INTERNET_OPTION_RECEIVE_TIMEOUT},
        [&](DWORD option) {
            return InternetSetOptionW(request, option, &limitMs, sizeof limitMs);
        });
}

// Opens the request for an http or https address; its escapes are sent as they are written.
bool OpenImageRequest(const std::wstring& url, ImageRequest& open)
{
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
    if (!InternetCrackUrlW(url.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0)
        return false;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const std::wstring object = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                                std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                        (parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0);

    open.session.reset(
        InternetOpenW(L"VelmorSign", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (open.session)
        open.connection.reset(InternetConnectW(open.session.get(), host.c_str(), parts.nPort,
                                               nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 1));
    if (open.connection)
        open.request.reset(HttpOpenRequestW(open.connection.get(), L"GET", object.c_str(), nullptr,
                                            nullptr, nullptr, flags, 1));
    return open.request && LimitEachStep(open.request.get(), kDownloadTimeoutMs);
}

// Whether the reply came and is a success. `authorization` is a header line, or empty.
bool SendImageRequest(HINTERNET request, const std::wstring& authorization)
{
    DWORD status = 0;
    DWORD length = sizeof status;
    return HttpSendRequestW(request, authorization.empty() ? nullptr : authorization.c_str(),
                            static_cast<DWORD>(authorization.size()), nullptr, 0) &&
           HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                          &length, nullptr) &&
           status == HTTP_STATUS_OK;
}

// Writes the whole body to `target`, or leaves nothing there.
bool SaveReplyBody(HINTERNET request, const std::wstring& target)
{
    TempFile written(target);
    std::ofstream file(target.c_str(), std::ios::binary | std::ios::trunc);
    char block[kReadBlock];
    DWORD read = 0;
    uint64_t total = 0;
    for (;;) {
        if (!InternetReadFile(request, block, sizeof block, &read))
            return false;
        if (read == 0)
            break;
        file.write(block, read);
        if (!file)
            return false;
        total += read;
    }
    file.close();
    if (!file || total == 0)
        return false;
    written.release();
    return true;
}

} // namespace

std::wstring BuildThemeStyleJson()
{
    Json::Value theme(Json::objectValue);
    for (const bool accent : {true, false}) {
        const std::string prefix = accent ? "accent" : "standard";
        for (const ThemeEntry& entry : kThemeEntries) {
            theme[prefix + entry.state + "BackgroundColor"] =
                SkinColorToHex(entry.background, accent);
            theme[prefix + entry.state + "BorderColor"] = SkinColorToHex(entry.border, accent);
            theme[prefix + entry.state + "Color"] = SkinColorToHex(entry.text, accent);
        }
    }
    std::string json = Json::FastWriter().write(theme);
    while (!json.empty() && (json.back() == '\n' || json.back() == '\r'))
        json.pop_back();
    return Utf8ToWString(json);
}

std::wstring OriginOf(const std::wstring& url)
{
    const std::wstring lower = ToLowerCopy(url);
    const size_t schemeEnd = lower.find(L"://");
    if (schemeEnd == std::wstring::npos)
        return {};
    const std::wstring scheme = lower.substr(0, schemeEnd);
    if (scheme != L"http" && scheme != L"https")
        return {};
    const size_t hostEnd = lower.find_first_of(L"/?#", schemeEnd + 3);
    const std::wstring origin = lower.substr(0, hostEnd);
    return origin.size() > schemeEnd + 3 ? origin : std::wstring();
}

std::wstring RemoveAccessToken(std::wstring url)
{
    const size_t at = url.find(kTokenParameter);
    if (at == std::wstring::npos)
        return url;
    const size_t next = url.find(L'&', at + 1);
    url.erase(at, next == std::wstring::npos ? std::wstring::npos : next - at);
    return url;
}

bool DownloadFile(const std::wstring& url, const std::wstring& target,
                  const std::wstring& authorization)
{
    if (OriginOf(url).empty())
        return false;
    const std::wstring cached = FindUrlCacheFile(url);
    if (!cached.empty() && PathExists(cached))
        return CopyPath(cached, target);

    ImageRequest image;
    return OpenImageRequest(url, image) && SendImageRequest(image.request.get(), authorization) &&
           SaveReplyBody(image.request.get(), target);
}

CSignOnlineDlg::CSignOnlineDlg(HWND parent, bool initials, bool companyMode, std::wstring companyId)
    : CDialogEx(IDD_SIGN_ONLINE, parent), m_bInitials(initials), m_bCompanyMode(companyMode),
      m_strCompanyId(std::move(companyId))
{
}

CSignOnlineDlg::~CSignOnlineDlg() = default;

std::wstring CSignOnlineDlg::BuildPageAddress() const
{
    const CUserInfo& user = *CUserInfo::GetInstance();
    std::wstring address =
        ReplaceAllText(user.GetWebServiceURL("vcp_signature"), L"access-token=%s&", L"");
    if (address.empty())
        return {};
    if (m_bCompanyMode)
        address += L"&getVelmorSign=2&companyId=" + UrlEncode(m_strCompanyId);
    address += L"&themeStyle=1" + user.GetEnterpriseIdQuery();
    return address + L"&ticket=" + user.GetCurUserTicket(address);
}

BOOL CSignOnlineDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    SetWindowTextW(GetSafeHwnd(), Translate(L"IDS_STR_ONLINE_SIGN_TITLE").c_str());
    const std::wstring address = BuildPageAddress();
    if (!address.empty()) {
        m_pHandler = std::make_unique<CSignHtmlViewEventHandler>(*this);
        if (!HostBrowserOpen(address.c_str(), GetSafeHwnd(), m_pHandler->Record()))
            m_pHandler.reset();
    }
    return TRUE;
}

void CSignOnlineDlg::OnDestroy()
{
    m_pHandler.reset();
}

void CSignOnlineDlg::OnSize(UINT, int width, int height)
{
    if (m_pHandler)
        HostBrowserResize(GetSafeHwnd(), width, height);
}

void CSignOnlineDlg::DownloadImage(const std::wstring& imageUrl)
{
    const CUserInfo& user = *CUserInfo::GetInstance();
    const std::wstring folder = GetTempFolder() + L"qx_sign";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring target = folder + (m_bInitials ? L"\\initial.png" : L"\\sign.png");

    // The user's token goes only where the page itself or the cloud account lives.
    const std::wstring origin = OriginOf(imageUrl);
    const bool trusted =
        !origin.empty() && (origin == OriginOf(user.GetWebServiceURL("vcp_signature")) ||
                            origin == OriginOf(user.GetCloudDomain()));
    std::wstring address = imageUrl;
    std::wstring authorization;
    if (user.IsBearerTokenSupported()) {
        address = RemoveAccessToken(address);
        if (trusted)
            authorization = user.GetTokenHeader();
    }
    // The page may choose again before the dialog has closed. The picture is fetched beside the
    // earlier one and takes its place only once it is whole, so a failed fetch leaves that one.
    const TempFile fetched(MakeRandomFileName(folder + L"\\~", L".png"));
    if (!origin.empty() && DownloadFile(address, fetched.path(), authorization) &&
        MovePath(fetched.path(), target)) {
        // Every picture of this dialog has the same path, which must not be deleted now.
        (void)m_downloadedImage.release();
        m_downloadedImage = TempFile(target);
        PostMessageW(GetSafeHwnd(), WM_CLOSE, 0, 0);
        return;
    }
    ShowMessageBoxById(L"IDS_STR_SIGN_DOWNLOAD_FAIL", kButtonsOk, kIconWarning, GetSafeHwnd());
}

std::wstring CSignOnlineDlg::GetThemeStyleParams() const
{
    return BuildThemeStyleJson();
}
