// Every answer comes from the host's preferences; docs/settings.md lists them.

#include "platform/cloud/platform.h"

#include <atomic>
#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <string_view>

namespace {

std::atomic<VcpReadPreference> g_readPreference = nullptr;

int AnswerWith(const wchar_t* section, const wchar_t* key, wchar_t** domain)
{
    const VcpReadPreference read = g_readPreference;
    wchar_t value[2048];
    if (!read || !read(section, key, value, std::size(value)))
        return kVcpUnknown;
    *domain = _wcsdup(value);
    return *domain ? kVcpOk : kVcpUnknown;
}

class Platform final : public VcpPlatform {
public:
    int ResolveTenant(const wchar_t* tenant, const VcpRequest*, wchar_t** domain) override
    {
        return AnswerWith(L"TPDFServer\\Tenants", tenant, domain);
    }

    int IsCloudDomain(const wchar_t* domain) override
    {
        const std::wstring_view text = domain;
        return text.starts_with(L"https://") || text.starts_with(L"http://");
    }

    int GetDefaultDomain(wchar_t** domain) override
    {
        return AnswerWith(L"TPDFServer", L"DefaultDomain", domain);
    }

    // All products and versions share the one cloud.
    int GetProductDomain(wchar_t** domain, const wchar_t*, const wchar_t*, const wchar_t*) override
    {
        return GetDefaultDomain(domain);
    }
};

Platform g_platform;

} // namespace

VcpPlatform* VCP_GetTPDFPlatform()
{
    return g_readPreference ? &g_platform : nullptr;
}

void VCP_ReleaseLPWSTR(wchar_t* text)
{
    std::free(text);
}

void VCP_AttachHost(VcpReadPreference readPreference)
{
    g_readPreference = readPreference;
}
