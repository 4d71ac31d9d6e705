// The service domain of the user's region, and the enterprise tenant.

#include "plugin/app/app.h"
#include "plugin/base/json.h"
#include "plugin/base/preferences.h"
#include "plugin/base/settings.h"
#include "service/async_winhttp.h"
#include "service/cloud_pltfm.h"
#include "service/cloud_query.h"
#include "service/url_encode.h"
#include "service/user_info.h"

namespace {

// Where the host's login keeps what it knows; the plug-in only reads there.
constexpr wchar_t kCloudSection[] = L"TPDFServer";

std::wstring GetRegionEndpoint(const std::wstring& region)
{
    return ReadSetting(region == L"ca"   ? kSettingEndpointNA2
                       : region == L"eu" ? kSettingEndpointEU1
                       : region == L"au" ? kSettingEndpointAU1
                                         : kSettingEndpointNA1);
}

std::wstring GetRegionLookupUrl(const std::wstring& region)
{
    constexpr int kDevelopment = 1;
    constexpr int kTest = 2;
    const int environment = HostAppPrefGetInt(kPrefSection, L"IfDevelopEnv");
    return ReadSetting(environment == kDevelopment ? kSettingDevelopRegionLookup
                       : environment == kTest      ? kSettingTestRegionLookup
                                                   : kSettingRegionLookup) +
           L"/getURL?region=" + UrlEncode(region);
}

// Empty when the reply names no domain.
std::wstring ReadLookupReply(const std::wstring& text, int status)
{
    if (status != kHttpOk) {
        WriteLog(L"ESignNimbraAPI::GetVelmorSignDomain End error :%s", text);
        return {};
    }
    const JsonView reply = JsonView::ParseObject(text);
    if (!reply.IsObject()) {
        WriteLog(L"ESignNimbraAPI::GetVelmorSignDomain Json error :%s", text);
        return {};
    }
    const std::wstring domain = reply["url"].Text();
    WriteLog(L"Get region domain by eSign:%s", domain);
    return domain.starts_with(L"https://") || domain.starts_with(L"http://") ? domain : L"";
}

// False when it cannot connect. `domain` stays unless the look-up names another.
bool LookUpDomain(const std::wstring& region, std::wstring& domain)
{
    const std::wstring url = GetRegionLookupUrl(region);
    WriteLog(L"CVelmorSignApp::GetVelmorSignDomain velmor eSign wsRequestURL: %s", url);
    CAsyncWinhttp http(kHttpUserAgent);
    if (!http.Connect(url, nullptr, kHttpNoTimeout))
        return false;

    http.SendRequest(kAcceptJsonHeader, {}, L"GET", false);
    std::wstring text;
    const int status = http.GetResult(text);
    if (const std::wstring answer = ReadLookupReply(text, status); !answer.empty())
        domain = answer;
    WriteLog(L"CVelmorSignApp::GetVelmorSignDomain velmor eSign domain: %s", domain);
    return true;
}

std::wstring WithoutScheme(const std::wstring& domain)
{
    for (const std::wstring_view scheme : {L"https://", L"http://"}) {
        if (domain.starts_with(scheme))
            return domain.substr(scheme.size());
    }
    return domain;
}

std::wstring ReadTenantId()
{
    return GetPrefString(kCloudSection, L"EnterpriseTenantID");
}

} // namespace

bool CUserInfo::GetVelmorSignDomain(std::wstring& domain) const
{
    std::wstring region;
    domain = GetRegionEndpoint(region);
    if (theApp.m_pCloudLogin) {
        const CloudCredentials user = GetCurCredentials();
        if (user.token.empty())
            return false;
        region = GetUserRegion(GetCloudDomain(), user.email);
        domain = GetRegionEndpoint(region);
    }

    if (const std::wstring chosen = GetPrefString(kPrefSection, L"Domain"); !chosen.empty()) {
        domain = chosen;
        WriteLog(L"GetVelmorSignDomain velmor eSign Specify domain: %s", domain);
        return true;
    }
    return LookUpDomain(region, domain);
}

std::wstring CUserInfo::GetUserRegion(const std::wstring& domain, const std::wstring& email) const
{
    std::wstring region;
    if (!domain.empty() && !email.empty()) {
        const std::wstring section =
            std::wstring(kCloudSection) + L'\\' + WithoutScheme(domain) + L'\\' + email;
        region = GetPrefString(section.c_str(), L"KeyLoginedUserRegion");
    }
    return region.empty() ? L"us" : region;
}

std::wstring CUserInfo::GetEnterpriseTenantDomain() const
{
    if (!theApp.m_pCloudPltfm)
        return {};
    return theApp.m_pCloudPltfm->ResolveTenantDomain(
        GetPrefString(kCloudSection, L"EnterpriseTenantDomain"));
}

std::wstring CUserInfo::GetEnterpriseTenantId(const std::wstring& domain) const
{
    return domain.empty() ? std::wstring() : ReadTenantId();
}

bool CUserInfo::IsEnterpriseUser() const
{
    return theApp.m_pCloudLogin && !GetEnterpriseTenantId(GetCloudDomain()).empty();
}

std::wstring CUserInfo::GetEnterpriseIdQuery() const
{
    const std::wstring id = ReadTenantId();
    return id.empty() ? id : L"&enterpriseId=" + UrlEncode(id);
}
