#include "service/cloud_pltfm.h"

#include "platform/cloud/platform.h"
#include "platform/sdk/app.h"
#include "platform/sdk/language.h"
#include "plugin/base/files.h"
#include "plugin/base/text.h"
#include "plugin/base/win_handles.h"

namespace {

using PlatformText = WinHandle<wchar_t*, VCP_ReleaseLPWSTR>;

std::string GetProductName()
{
    HostByteStringGuard name("Velmor Tarsel");
    HostByteStringGuard edition;
    HostAppGetProductName(name.put());
    HostAppGetEdition(edition.put());
    return HostByteStringMatches(edition.get(), "Enterprise") ? "Velmor Enterprise Reader"
                                                              : name.str();
}

// What the host operation gives, or the fallback when that is nothing.
std::wstring AskHost(const auto& operation, const wchar_t* fallback)
{
    HostWideStringGuard text;
    operation(text.put());
    return text.str().empty() ? fallback : text.str();
}

std::wstring GetAppVersion()
{
    return AskHost(HostAppGetVersion, L"12.0.0.0");
}

std::string ToSingleBytes(const std::wstring& text)
{
    HostByteStringGuard bytes;
    HostByteStringFromWide(HostWideStringGuard(text).get(), bytes.put());
    return bytes.str();
}

// Takes over the text of a question that ended with `result`.
std::wstring TakeAnswer(int result, wchar_t* text)
{
    const PlatformText owner(result == kVcpOk ? text : nullptr);
    return owner ? owner.get() : L"";
}

bool IsLibraryBesideHost()
{
    const std::wstring path = GetHostModuleDir() + L"\\VPCSDK64.dll";
    return WinHandle<HMODULE, FreeLibrary>(LoadLibraryW(path.c_str())) != nullptr;
}

} // namespace

std::wstring CCloudPltfm::ResolveTenantDomain(const std::wstring& tenantDomain) const
{
    if (tenantDomain.empty() || !IsLibraryBesideHost())
        return {};
    VcpPlatform* const platform = VCP_GetTPDFPlatform();
    if (!platform)
        return {};
    if (platform->IsCloudDomain(tenantDomain.c_str()))
        return tenantDomain;

    const std::string language = ToSingleBytes(AskHost(HostLangGetLanguageCode, L"en-us"));
    const std::string product = GetProductName();
    const std::string version = ToSingleBytes(GetAppVersion());
    const VcpRequest request{language.c_str(), "2.0.0.0", product.c_str(), version.c_str()};
    wchar_t* text = nullptr;
    const int result = platform->ResolveTenant(tenantDomain.c_str(), &request, &text);
    return TakeAnswer(result, text);
}

std::wstring CCloudPltfm::GetDefaultDomain() const
{
    VcpPlatform* const platform = VCP_GetTPDFPlatform();
    if (!platform)
        return {};
    wchar_t* text = nullptr;
    int result = platform->GetProductDomain(&text, Utf8ToWString(GetProductName()).c_str(),
                                            GetAppVersion().c_str(), L"");
    if (result != kVcpOk || !text)
        result = platform->GetDefaultDomain(&text);
    return TakeAnswer(result, text);
}
