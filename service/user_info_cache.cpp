// The chosen company, kept in the preferences so that later runs need no request.

#include "plugin/base/preferences.h"
#include "service/user_info.h"

namespace {

constexpr wchar_t kCompanyIdKey[] = L"CompanyId";
constexpr wchar_t kEnterpriseIdKey[] = L"EnterpriseId";
constexpr wchar_t kCompanyCountKey[] = L"CompanyCount";

// Empty when nobody is signed in.
std::wstring CacheSectionOf(const std::wstring& email)
{
    return email.empty() ? email : L"VelmorSign\\Cache\\" + email;
}

} // namespace

std::wstring CUserInfo::GetCachedCompanyId() const
{
    const std::wstring section = CacheSectionOf(GetCurUserEmail());
    return section.empty() ? std::wstring() : GetPrefString(section.c_str(), kCompanyIdKey);
}

int CUserInfo::GetCachedCompanyCount() const
{
    const std::wstring section = CacheSectionOf(GetCurUserEmail());
    return section.empty() ? 0 : HostAppPrefGetInt(section.c_str(), kCompanyCountKey);
}

bool CUserInfo::IsCompanyCacheStale() const
{
    const std::wstring section = CacheSectionOf(GetCurUserEmail());
    if (section.empty())
        return false;
    const std::wstring tenant = GetEnterpriseTenantId(GetCloudDomain());
    if (!tenant.empty() && tenant != GetPrefString(section.c_str(), kEnterpriseIdKey))
        return true;
    return GetPrefString(section.c_str(), kCompanyIdKey).empty();
}

void CUserInfo::SaveCompanyCache(const std::wstring& companyId, int count) const
{
    const std::wstring section = CacheSectionOf(GetCurUserEmail());
    if (section.empty())
        return;
    const std::wstring tenant = GetEnterpriseTenantId(GetCloudDomain());
    // A company that was carried over into another tenant has to be resolved once more.
    const bool carriedOver = tenant != GetPrefString(section.c_str(), kEnterpriseIdKey) &&
                             companyId == GetPrefString(section.c_str(), kCompanyIdKey);
    HostAppPrefSetString(section.c_str(), kCompanyIdKey, carriedOver ? L"" : companyId.c_str());
    HostAppPrefSetString(section.c_str(), kEnterpriseIdKey, tenant.c_str());
    HostAppPrefSetInt(section.c_str(), kCompanyCountKey, count);
}
